/*
 * Reads always come from the wrapped TemporaryCacheFiles, and so do writes of any file but
 * `interrupt`. An interrupted write never reaches that store, so a later read returns whatever it
 * held before.
 */
#include "support/doubles/interrupted_cache_files.h"

#include "repositories/word_cache.h"

#include <QFile>

std::optional<std::string> InterruptedCacheFiles::read(const QString &fileName)
{
    return m_files.read(fileName);
}

bool InterruptedCacheFiles::write(const QString &fileName, const Content &content)
{
    if (fileName != interrupt)
        return m_files.write(fileName, content);
    std::string bytes;
    // Collects every piece the content produces into one buffer before anything touches the disk.
    content([&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
    // The name QSaveFile gives its new content: the file's name and six letters or digits.
    const QString temporary = WordCache::filePath(fileName) + QStringLiteral(".Ab12Cd");
    QFile file(temporary);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), qint64(bytes.size()));
    // The path is recorded and false returned even when the temporary file could not be opened.
    leftovers.append(temporary);
    return false;
}
