#include "repositories/word_cache.h"

#include "models/json_format_error.h"
#include "models/json_writer.h"
#include "models/word_json_reader.h"
#include "platform/clock.h"
#include "platform/app_paths.h"
#include "platform/file_writeback.h"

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

std::function<bool(const QString &)> &beforeCommitHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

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

// How a cache file holds its entries under its keys.
enum class Layout { Entries, Lists };

[[noreturn]] void refuseTopLevel()
{
    throw JsonFormatError("cache file: the top level is not an object");
}

[[noreturn]] void refuseEntry()
{
    throw JsonFormatError("cache file: an entry is not an object");
}

// The events of a whole cache file, from Boost.JSON's streaming parser: keys and list structure
// here, each entry's own events to the entry reader. Throws as the reader does.
template<typename Map, Layout layout>
class CacheFileHandler
{
public:
    static constexpr std::size_t max_array_size = json::array::max_size();
    static constexpr std::size_t max_object_size = json::object::max_size();
    static constexpr std::size_t max_string_size = json::string::max_size();
    static constexpr std::size_t max_key_size = json::string::max_size();

    Map map;

    bool on_document_begin(json::error_code &) { return true; }
    bool on_document_end(json::error_code &) { return true; }

    bool on_object_begin(json::error_code &)
    {
        if (m_inEntry) {
            m_entry.beginObject();
        } else if (m_depth == 0) {
            ++m_depth;
        } else if (layout == Layout::Entries || m_depth == 2) {
            m_inEntry = true;
            m_entry.beginObject();
        } else {
            throw JsonFormatError("cache file: a result list is not an array");
        }
        return true;
    }

    bool on_object_end(std::size_t size, json::error_code &)
    {
        if (!m_inEntry) {
            --m_depth;
            return true;
        }
        m_entry.endObject(size);
        if (m_entry.done()) {
            m_inEntry = false;
            if constexpr (layout == Layout::Entries)
                map.insertOrAssign(m_key, m_entry.takeWord());
            else
                m_list.append(m_entry.takeWord());
        }
        return true;
    }

    bool on_array_begin(json::error_code &)
    {
        if (m_inEntry)
            m_entry.beginArray();
        else if (m_depth == 0)
            refuseTopLevel();
        else if (layout == Layout::Entries || m_depth == 2)
            refuseEntry();
        else
            ++m_depth;
        return true;
    }

    bool on_array_end(std::size_t size, json::error_code &)
    {
        if (m_inEntry) {
            m_entry.endArray(size);
            return true;
        }
        if constexpr (layout == Layout::Lists)
            map.insertOrAssign(m_key, std::exchange(m_list, {}));
        --m_depth;
        return true;
    }

    bool on_key_part(json::string_view s, std::size_t, json::error_code &)
    {
        m_parts.append(s.data(), s.size());
        return true;
    }

    bool on_key(json::string_view s, std::size_t, json::error_code &)
    {
        const std::string_view text = whole(s);
        if (m_inEntry)
            m_entry.key(text);
        else
            m_key = QString::fromUtf8(text.data(), qsizetype(text.size()));
        m_parts.clear();
        return true;
    }

    bool on_string_part(json::string_view s, std::size_t, json::error_code &)
    {
        m_parts.append(s.data(), s.size());
        return true;
    }

    bool on_string(json::string_view s, std::size_t, json::error_code &)
    {
        scalar();
        m_entry.string(whole(s));
        m_parts.clear();
        return true;
    }

    bool on_number_part(json::string_view, json::error_code &) { return true; }

    bool on_int64(std::int64_t i, json::string_view, json::error_code &)
    {
        scalar();
        m_entry.int64(i);
        return true;
    }

    bool on_uint64(std::uint64_t u, json::string_view, json::error_code &)
    {
        scalar();
        m_entry.uint64(u);
        return true;
    }

    bool on_double(double d, json::string_view, json::error_code &)
    {
        scalar();
        m_entry.number(d);
        return true;
    }

    bool on_bool(bool b, json::error_code &)
    {
        scalar();
        m_entry.boolean(b);
        return true;
    }

    bool on_null(json::error_code &)
    {
        scalar();
        m_entry.null();
        return true;
    }

    bool on_comment_part(json::string_view, json::error_code &) { return true; }
    bool on_comment(json::string_view, json::error_code &) { return true; }

private:
    // A text that came in parts is whole only with its last part.
    std::string_view whole(json::string_view last)
    {
        if (m_parts.empty())
            return std::string_view(last.data(), last.size());
        m_parts.append(last.data(), last.size());
        return m_parts;
    }

    // A plain value outside an entry stands where an entry, a list or the top level should be.
    void scalar() const
    {
        if (m_inEntry)
            return;
        if (m_depth == 0)
            refuseTopLevel();
        if (layout == Layout::Lists && m_depth == 1)
            throw JsonFormatError("cache file: a result list is not an array");
        refuseEntry();
    }

    WordJsonReader m_entry;
    bool m_inEntry = false;
    std::size_t m_depth = 0; // containers open outside the entries
    typename Map::Entry::first_type m_key;
    QList<WordPtr> m_list;
    std::string m_parts;
};

template<typename Map, Layout layout>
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
template<typename Map, Layout layout>
Map parseDocument(std::string_view bytes)
{
    const json::value document = json::parse(json::string_view(bytes.data(), bytes.size()));
    if (!document.is_object())
        refuseTopLevel();
    Map map;
    map.reserve(document.get_object().size());
    for (const json::key_value_pair &kv : document.get_object()) {
        const QString key = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        if constexpr (layout == Layout::Entries) {
            if (!kv.value().is_object())
                refuseEntry();
            map.insertOrAssign(key, Word::fromJSON(kv.value().get_object()));
        } else {
            if (!kv.value().is_array())
                throw JsonFormatError("cache file: a result list is not an array");
            QList<WordPtr> list;
            list.reserve(qsizetype(kv.value().get_array().size()));
            for (const json::value &element : kv.value().get_array()) {
                if (!element.is_object())
                    refuseEntry();
                list.append(Word::fromJSON(element.get_object()));
            }
            map.insertOrAssign(key, std::move(list));
        }
    }
    return map;
}

// Straight from the text into the entries. A refused value may have been overridden by a later
// repetition of its key, which only a parsed document settles; that path is taken only then.
template<typename Map, Layout layout>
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
    return decode<WordIdBriefMap, Layout::Entries>(bytes);
}

WordWDetailsMap decodeWordWDetailsMap(std::string_view bytes)
{
    return decode<WordWDetailsMap, Layout::Entries>(bytes);
}

SearchResultsMap decodeSearchResults(std::string_view bytes)
{
    return decode<SearchResultsMap, Layout::Lists>(bytes);
}

QString filePath(const QString &fileName)
{
    const QString dir = AppPaths::temporaryDir();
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
    if (const auto &hook = beforeCommitHook(); hook && !hook(path)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void setBeforeCommitHookForTesting(std::function<bool(const QString &path)> hook)
{
    beforeCommitHook() = std::move(hook);
}

} // namespace WordCache
