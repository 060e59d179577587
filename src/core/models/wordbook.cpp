/*
 * Reads wordbooks from JSON replies and compares and hashes them by value. Parsing fills a mutable
 * Data from the required "_id", "createdAt", "updatedAt" and "wordMap" keys and the optional
 * "name", and only then stores it as shared const data, so copies share one unchanging state.
 * Equality and hash look at the same things (the id, both times and each word key with its entry
 * object) and leave the name out, so equal wordbooks hash alike.
 */
#include "wordbook.h"

#include "model_json.h"

namespace json = boost::json;

namespace {

constexpr std::string_view kRecord = "Wordbook";

// A missing key, a value that is not a string, and a text IsoTime::parse rejects all fail with the
// same message.
IsoTime::Instant requireTime(const json::object &o, std::string_view key, std::string_view record)
{
    const json::value *v = o.if_contains(key);
    if (!v || !v->is_string())
        ModelJson::fail(record, key, "an ISO-8601 text");
    const std::optional<IsoTime::Instant> time = IsoTime::parse(ModelJson::toQString(v->get_string()));
    if (!time)
        ModelJson::fail(record, key, "an ISO-8601 text");
    return *time;
}

std::size_t hashTime(const IsoTime::Instant &t)
{
    // Equal times have equal instants; the time base only ever separates them further.
    return qHashMulti(0, t.time.toMSecsSinceEpoch(), t.microsecond);
}

} // namespace

Wordbook::Wordbook() : d(std::make_shared<const Data>()) {}

Wordbook Wordbook::fromJson(const json::value &value)
{
    const json::object &o = ModelJson::requireObject(value, kRecord);
    auto data = std::make_shared<Data>();
    const json::value *id = o.if_contains("_id");
    if (!id || !id->is_string())
        ModelJson::fail(kRecord, "_id", "a text");
    data->id = ModelJson::toQString(id->get_string());
    data->name = ModelJson::optText(o, "name", kRecord);
    data->createdAt = requireTime(o, "createdAt", kRecord);
    data->updatedAt = requireTime(o, "updatedAt", kRecord);
    const json::value *wordMap = o.if_contains("wordMap");
    if (!wordMap || !wordMap->is_object())
        ModelJson::fail(kRecord, "wordMap", "an object");
    data->wordMap.reserve(wordMap->get_object().size());
    for (const json::key_value_pair &kv : wordMap->get_object()) {
        if (!kv.value().is_object())
            ModelJson::fail(kRecord, "wordMap", "an object of objects");
        // Each value of wordMap must be an object with its own "addedAt" time, reported against
        // WordbookWord when it is wrong.
        auto entry = std::make_shared<WordbookWord>(requireTime(kv.value().get_object(), "addedAt", "WordbookWord"));
        data->wordMap.insertOrAssign(ModelJson::toQString(kv.key()), std::move(entry));
    }
    Wordbook wordbook;
    wordbook.d = std::move(data);
    return wordbook;
}

Wordbook Wordbook::fromReply(const json::value &data)
{
    const json::object &o = ModelJson::requireObject(data, "wordbook reply");
    const json::value *wordbook = o.if_contains("wordbook");
    if (!wordbook)
        ModelJson::fail("wordbook reply", "wordbook", "a wordbook");
    return fromJson(*wordbook);
}

// One malformed element makes the whole list fail.
QList<Wordbook> Wordbook::listFromReply(const json::value &data)
{
    const json::object &o = ModelJson::requireObject(data, "wordbooks reply");
    const json::value *list = o.if_contains("wordbooks");
    if (!list || !list->is_array())
        ModelJson::fail("wordbooks reply", "wordbooks", "an array");
    QList<Wordbook> out;
    out.reserve(qsizetype(list->get_array().size()));
    for (const json::value &element : list->get_array())
        out.append(fromJson(element));
    return out;
}

// Sharing the same data is a quick path. Otherwise equal sizes plus every key of this map mapping
// to the same entry in the other make the two maps equal, since keys are unique.
bool Wordbook::operator==(const Wordbook &other) const
{
    if (d == other.d)
        return true;
    if (d->id != other.d->id || !WordbookTime::equal(d->createdAt, other.d->createdAt)
        || !WordbookTime::equal(d->updatedAt, other.d->updatedAt)
        || d->wordMap.size() != other.d->wordMap.size())
        return false;
    for (const auto &[key, entry] : d->wordMap) {
        const WordbookWordPtr *theirs = other.d->wordMap.find(key);
        if (!theirs || *theirs != entry)
            return false;
    }
    return true;
}

// For example, two maps holding the same keys and entries in a different order give the same sum.
std::size_t Wordbook::hash() const
{
    std::size_t entries = 0;
    // Summed, so that the order of the map does not count, as in the equality.
    for (const auto &[key, entry] : d->wordMap)
        entries += qHashMulti(0, key, entry.get());
    return qHashMulti(0, d->id, hashTime(d->createdAt), hashTime(d->updatedAt), entries);
}
