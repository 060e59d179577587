#include "repositories/word_cache.h"

#include "models/json_writer.h"
#include "platform/clock.h"
#include "platform/app_paths.h"
#include "platform/file_writeback.h"
#include "repositories/cache_file_handler.h"
#include "util/json_fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <boost/json.hpp>
#include <boost/json/basic_parser_impl.hpp>

#include <utility>

namespace json = boost::json;

namespace WordCache {

namespace {

// The time written for entries without one: taken once, so every entry of a file gets the same.
IsoTime::LocalTime timeOfWriting()
{
    return IsoTime::localTimeOf(Clock::now()).value_or(IsoTime::LocalTime{});
}

// What the text is handed on in: large enough that a sink's cost per piece does not count, small
// enough that the disk can start on it while the rest is written.
constexpr std::size_t kPieceBytes = 1 << 20;

// The map's entries as one object, written straight into the text: a document tree of several
// thousand entries would only be built to be thrown away. With a sink, the text goes to it in
// pieces; without one, it is all left in `out`.
template<typename Map, typename KeyText, typename WriteValue>
bool encodeObject(const Map &map, std::string &out, const TextSink *sink, KeyText keyText,
                  WriteValue writeValue)
{
    JsonWriter writer(out);
    const IsoTime::LocalTime writtenAt = timeOfWriting();
    writer.beginObject();
    for (const auto &[key, value] : map) {
        const QString *text = keyText(key);
        if (!text)
            continue;
        writer.key(*text);
        writeValue(writer, value, writtenAt);
        if (sink && out.size() >= kPieceBytes) {
            if (!(*sink)(out))
                return false;
            out.clear();
        }
    }
    writer.endObject();
    return !sink || (*sink)(out);
}

template<typename Map, typename KeyText, typename WriteValue>
std::string encodeText(const Map &map, std::size_t bytesPerEntry, KeyText keyText, WriteValue writeValue)
{
    std::string out;
    out.reserve(map.size() * bytesPerEntry + 2);
    encodeObject(map, out, nullptr, keyText, writeValue);
    return out;
}

template<typename Map, typename KeyText, typename WriteValue>
bool encodeToSink(const Map &map, const TextSink &sink, KeyText keyText, WriteValue writeValue)
{
    std::string out;
    out.reserve(kPieceBytes + kPieceBytes / 4);
    return encodeObject(map, out, &sink, keyText, writeValue);
}

const QString *idKey(const std::optional<QString> &key)
{
    return key ? &*key : nullptr;
}

const QString *textKey(const QString &key)
{
    return &key;
}

void writeEntry(JsonWriter &out, const WordPtr &word, const IsoTime::LocalTime &at)
{
    word->writeJson(out, at);
}

void writeList(JsonWriter &out, const QList<WordPtr> &list, const IsoTime::LocalTime &at)
{
    out.beginArray();
    for (const WordPtr &word : list)
        word->writeJson(out, at);
    out.endArray();
}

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

template<typename Map, CacheLayout layout>
Map parseStreaming(std::string_view bytes)
{
    json::basic_parser<CacheFileHandler<Map, layout>> parser{json::parse_options()};
    json::error_code ec;
    const std::size_t read = parser.write_some(false, bytes.data(), bytes.size(), ec);
    if (!ec && read < bytes.size())
        ec = json::error::extra_data;
    if (ec)
        throw boost::system::system_error(ec);
    return std::move(parser.handler().map);
}

// The same entries read through a parsed document, which keeps only the last of repeated keys.
template<typename Map, CacheLayout layout>
Map parseDocument(std::string_view bytes)
{
    const json::value document = JsonText::parse(bytes);
    if (!document.is_object())
        CacheFileRefusal::topLevel();
    Map map;
    map.reserve(document.get_object().size());
    for (const json::key_value_pair &kv : document.get_object()) {
        const QString key = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        if constexpr (layout == CacheLayout::Entries) {
            if (!kv.value().is_object())
                CacheFileRefusal::entry();
            map.insertOrAssign(key, Word::fromJSON(kv.value().get_object()));
        } else {
            if (!kv.value().is_array())
                CacheFileRefusal::list();
            QList<WordPtr> list;
            list.reserve(qsizetype(kv.value().get_array().size()));
            for (const json::value &element : kv.value().get_array()) {
                if (!element.is_object())
                    CacheFileRefusal::entry();
                list.append(Word::fromJSON(element.get_object()));
            }
            map.insertOrAssign(key, std::move(list));
        }
    }
    return map;
}

// Straight from the text into the entries. A refused value may have been overridden by a later
// repetition of its key, which only a parsed document settles; that path is taken only then.
template<typename Map, CacheLayout layout>
Map decode(std::string_view bytes)
{
    try {
        return parseStreaming<Map, layout>(bytes);
    } catch (const JsonFormatError &) {
        return parseDocument<Map, layout>(bytes);
    }
}

} // namespace

bool trim(WordIdBriefMap &map)
{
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
    map.keepFirst(kSearchResultsKeep);
    return true;
}

std::string encode(const WordIdBriefMap &map)
{
    return encodeText(map, 600, idKey, writeEntry);
}

std::string encode(const WordWDetailsMap &map)
{
    return encodeText(map, 5000, textKey, writeEntry);
}

std::string encode(const SearchResultsMap &map)
{
    return encodeText(map, 6000, textKey, writeList);
}

bool encode(const WordIdBriefMap &map, const TextSink &sink)
{
    return encodeToSink(map, sink, idKey, writeEntry);
}

bool encode(const WordWDetailsMap &map, const TextSink &sink)
{
    return encodeToSink(map, sink, textKey, writeEntry);
}

bool encode(const SearchResultsMap &map, const TextSink &sink)
{
    return encodeToSink(map, sink, textKey, writeList);
}

WordIdBriefMap decodeWordIdBriefMap(std::string_view bytes)
{
    return decode<WordIdBriefMap, CacheLayout::Entries>(bytes);
}

WordWDetailsMap decodeWordWDetailsMap(std::string_view bytes)
{
    return decode<WordWDetailsMap, CacheLayout::Entries>(bytes);
}

SearchResultsMap decodeSearchResults(std::string_view bytes)
{
    return decode<SearchResultsMap, CacheLayout::Lists>(bytes);
}

QString filePath(const QString &fileName)
{
    const QString dir = AppPaths::instance().temporaryDir();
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
    return writeFile(path, [bytes](const TextSink &sink) { return sink(bytes); });
}

bool writeFile(const QString &path, const std::function<bool(const TextSink &sink)> &write)
{
    if (path.isEmpty())
        return false;
    removeLeftoverTemporaries(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only, like the folder: the lookups are the user's own.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qint64 written = 0;
    const TextSink sink = [&file, &written](std::string_view piece) {
        if (file.write(piece.data(), qint64(piece.size())) != qint64(piece.size()) || !file.flush())
            return false;
        startWriteback(file, written, qint64(piece.size()));
        written += qint64(piece.size());
        return true;
    };
    if (!write(sink)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace WordCache
