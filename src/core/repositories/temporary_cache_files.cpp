/*
 * Maps each cache file name to its path through WordCache and delegates reading and whole-file
 * writing to it.
 */
#include "repositories/temporary_cache_files.h"

#include "repositories/word_cache.h"

std::optional<std::string> TemporaryCacheFiles::read(const QString &fileName)
{
    return WordCache::readFile(WordCache::filePath(fileName));
}

bool TemporaryCacheFiles::write(const QString &fileName, const Content &content)
{
    return WordCache::writeFile(WordCache::filePath(fileName), content);
}
