/*
 * Reads the record of the session's user from JSON and writes it back, checking while reading
 * every value the getters later read, so that they cannot fail. fromJSON keeps the raw "lookups"
 * array, "wordbookMap" and "auth" objects as sent, then builds the lookup history from the first
 * kConsideredLookups lookups: repeats of one "deEntryId" are merged into a count, and the records
 * are sorted newest first by their time. The identity getters go through identity(), which relies
 * on checkIdentity having checked the shape during fromJSON. The QVariant getters give the same
 * values to QML, with an invalid QVariant for an absent one.
 */
#include "me.h"

#include "model_json.h"
#include "word.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr std::string_view kRecord = "Me";

// A missing or null key gives none, as ModelJson::present treats both as absent; any other value
// that is not an object throws through fail.
std::optional<boost::json::object> optObject(const boost::json::object &json, std::string_view key)
{
    const boost::json::value *v = ModelJson::present(json, key);
    if (!v)
        return std::nullopt;
    if (!v->is_object())
        ModelJson::fail(kRecord, key, "an object");
    return v->get_object();
}

// An identity under "auth" must be an object whose named value is a text, so that the getters
// can read it without failing.
void checkIdentity(const boost::json::object &auth, std::string_view kind, std::string_view key)
{
    // Called only for the check: optText throws on a value under `key` that is neither text nor
    // absent, and its result is dropped.
    const boost::json::value *v = ModelJson::present(auth, kind);
    if (!v)
        return;
    if (!v->is_object())
        ModelJson::fail(kRecord, kind, "an object");
    ModelJson::optText(v->get_object(), key, kRecord);
}

// Lookup times keep the service's form; they sort as texts or as numbers, never mixed.
void checkOrderable(const QList<MeLookupRecord> &records)
{
    // With fewer than two records nothing is compared, so a single record passes whatever its time
    // is, even null.
    if (records.size() < 2)
        return;
    // The first record decides the kind. A lookup without "at" holds null, which is neither kind
    // and so fails once there are two or more records.
    const bool texts = records.front().lastLookedUpAt.is_string();
    for (const MeLookupRecord &r : records) {
        const bool ok = texts ? r.lastLookedUpAt.is_string() : r.lastLookedUpAt.is_number();
        if (!ok)
            ModelJson::fail(kRecord, "at", "a text or a number, the same kind in every lookup");
    }
}

// Assumes both values are of one kind, as checkOrderable ensures. Texts compare as strings and
// numbers as doubles. The strict ">" leaves equal times in their order of first appearance under
// stable_sort.
bool newer(const boost::json::value &a, const boost::json::value &b)
{
    if (a.is_string())
        return a.get_string() > b.get_string();
    return a.to_number<double>() > b.to_number<double>();
}

} // namespace

QVariantMap MeLookupRecord::toVariantMap() const
{
    // Stays an invalid QVariant when the time is neither text nor number, which is only possible
    // for a lone record.
    QVariant at;
    if (lastLookedUpAt.is_string())
        at = ModelJson::toQString(lastLookedUpAt.get_string());
    else if (lastLookedUpAt.is_number())
        at = lastLookedUpAt.to_number<double>();
    return {{QStringLiteral("wordId"), wordId}, {QStringLiteral("count"), count}, {QStringLiteral("lastLookedUpAt"), at}};
}

Me Me::fromJSON(const boost::json::value &json)
{
    return fromJSON(ModelJson::requireObject(json, kRecord));
}

Me Me::fromJSON(const boost::json::object &json)
{
    Me me;
    me.m_id = ModelJson::optText(json, "_id", kRecord);
    me.m_wordbookMap = optObject(json, "wordbookMap");
    me.m_auth = optObject(json, "auth");
    if (me.m_auth) {
        checkIdentity(*me.m_auth, "wx", "nickname");
        checkIdentity(*me.m_auth, "emailpass", "email");
    }

    // Unlike the other keys, a null "lookups" is not treated as absent: if_contains finds it, and
    // the array check then rejects it.
    const boost::json::value *lookups = json.if_contains("lookups");
    if (!lookups)
        return me;
    if (!lookups->is_array())
        ModelJson::fail(kRecord, "lookups", "an array");
    // The whole array is kept for toJson, although only the first kConsideredLookups entries are
    // read below.
    me.m_lookups = lookups->get_array();

    const auto &all = *me.m_lookups;
    // For example, 10 lookups give 6 considered ones, and 3 lookups give 3.
    const std::size_t considered = std::min<std::size_t>(all.size(), kConsideredLookups);
    QList<MeLookupRecord> records;
    QHash<QString, qsizetype> indexById;
    for (std::size_t i = 0; i < considered; ++i) {
        if (!all[i].is_object())
            ModelJson::fail(kRecord, "lookups", "an array of objects");
        const boost::json::object &lookup = all[i].get_object();
        const QString wordId = ModelJson::requireText(lookup, "deEntryId", kRecord);
        // A repeated id only raises the count, and the record keeps the time of its first
        // appearance. For example, ids A, B, A give A with count 2 and B with count 1.
        const auto found = indexById.constFind(wordId);
        if (found != indexById.constEnd()) {
            ++records[*found].count;
            continue;
        }
        const boost::json::value *at = lookup.if_contains("at");
        // The index is taken before the append, so it equals the new record's position.
        indexById.insert(wordId, records.size());
        records.append({wordId, 1, at ? *at : boost::json::value(nullptr)});
    }
    // This must run before the sort, because newer() compares values of one kind only.
    checkOrderable(records);
    std::stable_sort(records.begin(), records.end(),
                     [](const MeLookupRecord &a, const MeLookupRecord &b) { return newer(a.lastLookedUpAt, b.lastLookedUpAt); });
    me.m_lookupRecords = std::move(records);

    // Once any lookup was considered, a missing map becomes an empty one, so toJson writes {}
    // rather than null.
    if (considered > 0 && !me.m_wordbookMap)
        me.m_wordbookMap = boost::json::object();
    return me;
}

boost::json::object Me::toJson() const
{
    boost::json::object out;
    out["_id"] = ModelJson::textOrNull(m_id);
    // The stored array is written whole, so lookups beyond those considered are kept.
    out["lookups"] = m_lookups ? *m_lookups : boost::json::array();
    out["wordbookMap"] = m_wordbookMap ? boost::json::value(*m_wordbookMap) : boost::json::value(nullptr);
    out["auth"] = m_auth ? boost::json::value(*m_auth) : boost::json::value(nullptr);
    return out;
}

std::optional<QString> Me::identity(std::string_view kind, std::string_view key) const
{
    if (!m_auth)
        return std::nullopt;
    const boost::json::value *v = ModelJson::present(*m_auth, kind);
    if (!v)
        return std::nullopt;
    // get_object() is safe here because checkIdentity already rejected a non-object during
    // fromJSON.
    return ModelJson::optText(v->get_object(), key, kRecord);
}

QString Me::nickname() const
{
    if (auto wx = wechatNickname())
        return *wx;
    return email().value_or(QString());
}

std::optional<QString> Me::wechatNickname() const
{
    return identity("wx", "nickname");
}

std::optional<QString> Me::email() const
{
    return identity("emailpass", "email");
}

bool Me::isSignedIn() const
{
    // An "auth" object that is present but empty counts as not signed in.
    return m_auth && !m_auth->empty();
}

bool Me::hasWordInWordbook(const Word &word) const
{
    return word.id() && hasWordIdInWordbook(*word.id());
}

bool Me::hasWordIdInWordbook(const QString &wordId) const
{
    // Only the key's presence is tested, compared as UTF-8; the value under it is not read.
    return m_wordbookMap && m_wordbookMap->contains(wordId.toStdString());
}

QVariant Me::wechatNicknameValue() const
{
    const auto v = wechatNickname();
    return v ? QVariant(*v) : QVariant();
}

QVariant Me::emailValue() const
{
    const auto v = email();
    return v ? QVariant(*v) : QVariant();
}

QVariantList Me::lookupRecordsValue() const
{
    QVariantList out;
    out.reserve(m_lookupRecords.size());
    for (const MeLookupRecord &r : m_lookupRecords)
        out.append(r.toVariantMap());
    return out;
}
