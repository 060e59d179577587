/*
 * Turns the word repository's three caches into JSON text and back, trims them to size, and reads
 * and writes their files in the app's temporary folder. Encoding streams the entries straight
 * through JsonWriter and gives them all one write time. Decoding parses into a short-lived arena
 * and rebuilds each map with insertOrAssign; it throws JsonFormatError when an expected object or
 * array has another type. Writes go through QSaveFile, after deleting temporaries left behind by
 * earlier writes that were interrupted.
 */
#include "repositories/word_cache.h"

#include "models/json_format_error.h"
#include "models/json_writer.h"
#include "platform/clock.h"
#include "platform/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <boost/json.hpp>

namespace json = boost::json;

namespace WordCache {

namespace {

// The time written for entries without one: taken once, so every entry of a file gets the same.
IsoTime::LocalTime timeOfWriting()
{
    return IsoTime::localTimeOf(Clock::now()).value_or(IsoTime::LocalTime{});
}

// The map's entries as one object, written straight into the text: a document tree of several
// thousand entries would only be built to be thrown away.
template<typename Map, typename KeyText, typename WriteValue>
std::string encodeObject(const Map &map, std::size_t bytesPerEntry, KeyText keyText, WriteValue writeValue)
{
    std::string out;
    // Reserves the caller's guess per entry plus two bytes for the braces: 100 brief entries at
    // 600 bytes reserve 60002 bytes.
    out.reserve(map.size() * bytesPerEntry + 2);
    JsonWriter writer(out);
    const IsoTime::LocalTime writtenAt = timeOfWriting();
    writer.beginObject();
    for (const auto &[key, value] : map) {
        const QString *text = keyText(key);
        // A key with no text, such as an absent key of the brief map, leaves its entry out of the
        // file.
        if (!text)
            continue;
        writer.key(*text);
        writeValue(writer, value, writtenAt);
    }
    writer.endObject();
    return out;
}

// True when every character is a digit or an ASCII letter; an empty text also gives true.
bool isAlphanumeric(QStringView text)
{
    for (const QChar c : text) {
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

// An atomic write that is killed after the new content got its temporary name ("<file>.XXXXXX")
// and before the rename leaves that file behind; nothing else would ever remove it.
void removeLeftoverTemporaries(const QString &path)
{
    const QFileInfo target(path);
    const QString prefix = target.fileName() + QLatin1Char('.');
    QDir dir = target.dir();
    const QStringList candidates =
        dir.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : candidates) {
        if (isAlphanumeric(QStringView(name).mid(prefix.size())))
            dir.remove(name);
    }
}

const json::object &topLevel(const json::value &document)
{
    if (!document.is_object())
        throw JsonFormatError("cache file: the top level is not an object");
    return document.get_object();
}

QString keyOf(const json::key_value_pair &kv)
{
    return QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
}

WordPtr entryOf(const json::value &value)
{
    if (!value.is_object())
        throw JsonFormatError("cache file: an entry is not an object");
    return Word::fromJSON(value.get_object());
}

// The parse tree lives only until the entries are built: one arena, freed at once.
template<typename Build>
auto decodeWith(std::string_view bytes, Build build)
{
    // The arena starts at twice the text size plus 4096 bytes, so a 10000-byte file gets 24096
    // bytes before it has to grow; the document is declared after it and so is destroyed first.
    json::monotonic_resource arena(bytes.size() * 2 + 4096);
    json::parse_options options;
    // Malformed text makes json::parse throw, so no partial map is returned.
    const json::value document = json::parse(json::string_view(bytes.data(), bytes.size()), &arena, options);
    return build(topLevel(document));
}

} // namespace

bool trim(WordIdBriefMap &map)
{
    // Returns whether the map changed. At or under the limit the map is left as it is; above it,
    // the first kWordIdBriefMapDrop entries are dropped.
    if (map.size() <= kWordIdBriefMapLimit)
        return false;
    map.dropFirst(kWordIdBriefMapDrop);
    return true;
}

bool trim(WordWDetailsMap &map)
{
    if (map.size() <= kWordWDetailsMapLimit)
        return false;
    map.dropFirst(kWordWDetailsMapDrop);
    return true;
}

bool trim(SearchResultsMap &map)
{
    if (map.size() <= kSearchResultsLimit)
        return false;
    // The word maps lose a fixed count from the front, but the search results keep only their
    // first kSearchResultsKeep entries.
    map.keepFirst(kSearchResultsKeep);
    return true;
}

std::string encode(const WordIdBriefMap &map)
{
    return encodeObject(
        map, 600, [](const std::optional<QString> &key) { return key ? &*key : nullptr; },
        [](JsonWriter &out, const WordPtr &word, const IsoTime::LocalTime &at) { word->writeJson(out, at); });
}

std::string encode(const WordWDetailsMap &map)
{
    return encodeObject(
        map, 5000, [](const QString &key) { return &key; },
        [](JsonWriter &out, const WordPtr &word, const IsoTime::LocalTime &at) { word->writeJson(out, at); });
}

std::string encode(const SearchResultsMap &map)
{
    return encodeObject(
        map, 6000, [](const QString &key) { return &key; },
        [](JsonWriter &out, const QList<WordPtr> &list, const IsoTime::LocalTime &at) {
            out.beginArray();
            for (const WordPtr &word : list)
                word->writeJson(out, at);
            out.endArray();
        });
}

WordIdBriefMap decodeWordIdBriefMap(std::string_view bytes)
{
    return decodeWith(bytes, [](const json::object &top) {
        WordIdBriefMap map;
        map.reserve(top.size());
        for (const json::key_value_pair &kv : top)
            map.insertOrAssign(keyOf(kv), entryOf(kv.value()));
        return map;
    });
}

WordWDetailsMap decodeWordWDetailsMap(std::string_view bytes)
{
    return decodeWith(bytes, [](const json::object &top) {
        WordWDetailsMap map;
        map.reserve(top.size());
        for (const json::key_value_pair &kv : top)
            map.insertOrAssign(keyOf(kv), entryOf(kv.value()));
        return map;
    });
}

SearchResultsMap decodeSearchResults(std::string_view bytes)
{
    return decodeWith(bytes, [](const json::object &top) {
        SearchResultsMap map;
        map.reserve(top.size());
        for (const json::key_value_pair &kv : top) {
            // Each value must be an array and each element an object; a single mismatch throws,
            // and no map is returned for the file.
            if (!kv.value().is_array())
                throw JsonFormatError("cache file: a result list is not an array");
            const json::array &array = kv.value().get_array();
            QList<WordPtr> list;
            list.reserve(qsizetype(array.size()));
            for (const json::value &element : array)
                list.append(entryOf(element));
            map.insertOrAssign(keyOf(kv), std::move(list));
        }
        return map;
    });
}

QString filePath(const QString &fileName)
{
    const QString dir = AppPaths::temporaryDir();
    // Without a temporary folder the path is empty, which readFile and writeFile both treat as a
    // failure.
    if (dir.isEmpty())
        return QString();
    return dir + fileName;
}

std::optional<std::string> readFile(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    std::string bytes;
    bytes.resize(std::size_t(size));
    // A short read fails the whole read; an empty file gives an empty text, not absent.
    if (size > 0 && file.read(bytes.data(), size) != size)
        return std::nullopt;
    // A file that grew while it was read is read again as a whole.
    if (!file.atEnd()) {
        file.seek(0);
        const QByteArray all = file.readAll();
        bytes.assign(all.constData(), std::size_t(all.size()));
    }
    return bytes;
}

bool writeFile(const QString &path, std::string_view bytes)
{
    if (path.isEmpty())
        return false;
    // Runs before each write, so a temporary left by a killed write is gone at the latest when
    // this file is next written.
    removeLeftoverTemporaries(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only, like the folder: the lookups are the user's own.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        // Cancelling discards the temporary and keeps the former file whole.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace WordCache
