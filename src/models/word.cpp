/*
 * Holds one dictionary entry and moves it between JSON and memory. fromJSON reads a record
 * strictly and throws JsonFormatError at the first bad field. toJson builds a boost::json object,
 * and writeJson streams the same keys in the same order to a JsonWriter. Construction, setCachedAt
 * and a stored TTS URL each take a new Revision::next() value. fetchTTSUrlIfNeeded asks the
 * service for a TTS URL unless one fetched within the last hour is held.
 */
#include "word.h"

#include "json_writer.h"
#include "model_json.h"
#include "revision.h"
#include "platform/clock.h"

namespace {

constexpr std::string_view kRecord = "Word";
// A fetched TTS URL is reused for an hour: one fetched at 10:00 is served from memory until just
// before 11:00.
constexpr qint64 kTtsUrlReuseSeconds = 3600;

} // namespace

Word::Word(QString w) : m_w(std::move(w)), m_revision(Revision::next()) {}

WordPtr Word::fromJSON(const boost::json::value &json)
{
    return fromJSON(ModelJson::requireObject(json, kRecord));
}

WordPtr Word::fromJSON(const boost::json::object &json)
{
    auto word = std::make_shared<Word>(ModelJson::requireText(json, "w", kRecord));
    word->m_id = ModelJson::optText(json, "_id", kRecord);

    // "pl" is read with if_contains, not present, so unlike the optional fields a null or missing
    // "pl" fails the record.
    const boost::json::value *pl = json.if_contains("pl");
    if (!pl || !pl->is_array())
        ModelJson::fail(kRecord, "pl", "an array");
    word->m_pl.reserve(qsizetype(pl->get_array().size()));
    for (const boost::json::value &element : pl->get_array()) {
        if (!element.is_object())
            ModelJson::fail(kRecord, "pl", "an array of objects");
        word->m_pl.append(WordPos::fromJSON(element.get_object()));
    }

    word->m_proun = ModelJson::optText(json, "proun", kRecord);
    word->m_hy = ModelJson::optText(json, "hy", kRecord);
    word->m_plform = ModelJson::optText(json, "plform", kRecord);
    word->m_lvl = ModelJson::optText(json, "lvl", kRecord);
    word->m_unz = ModelJson::optBool(json, "unz", kRecord);
    word->m_ttsUrl = ModelJson::optText(json, "ttsUrl", kRecord);
    word->m_ttsId = ModelJson::optText(json, "ttsId", kRecord);

    // A cachedAt that is present must be a parsable string; a number or unreadable text fails the
    // record rather than being dropped.
    if (const boost::json::value *cachedAt = ModelJson::present(json, "cachedAt")) {
        const boost::json::string *text = cachedAt->if_string();
        word->m_cachedAt =
            text ? IsoTime::parseLocal(std::string_view(text->data(), text->size())) : std::nullopt;
        if (!word->m_cachedAt)
            ModelJson::fail(kRecord, "cachedAt", "an ISO-8601 date-time of the years 1 to 9999 in local time");
    }

    // "r" is kept as raw JSON and written back unchanged by both writers.
    if (const boost::json::value *r = ModelJson::present(json, "r")) {
        if (!r->is_array())
            ModelJson::fail(kRecord, "r", "an array or null");
        word->m_r = r->get_array();
    }
    return word;
}

boost::json::object Word::toJson() const
{
    boost::json::object out;
    out.emplace("w", ModelJson::toJsonString(m_w));
    out.emplace("_id", ModelJson::textOrNull(m_id));
    out.emplace("proun", ModelJson::textOrNull(m_proun));
    out.emplace("hy", ModelJson::textOrNull(m_hy));
    out.emplace("ttsUrl", ModelJson::textOrNull(m_ttsUrl));
    out.emplace("ttsId", ModelJson::textOrNull(m_ttsId));
    out.emplace("plform", ModelJson::textOrNull(m_plform));
    out.emplace("lvl", ModelJson::textOrNull(m_lvl));
    out.emplace("unz", m_unz ? boost::json::value(*m_unz) : boost::json::value(nullptr));
    boost::json::array pl;
    pl.reserve(std::size_t(m_pl.size()));
    for (const WordPosPtr &p : m_pl)
        pl.emplace_back(p->toJson());
    out.emplace("pl", std::move(pl));
    // A word with no cachedAt is stamped with the current time when written, so the output always
    // carries one.
    std::string cachedAt;
    if (m_cachedAt)
        IsoTime::append(cachedAt, *m_cachedAt);
    else
        cachedAt = IsoTime::format(Clock::now()).toStdString();
    out.emplace("cachedAt", cachedAt);
    out.emplace("r", m_r);
    return out;
}

void Word::writeJson(JsonWriter &out, const IsoTime::LocalTime &writtenAt) const
{
    out.beginObject();
    out.key("w");
    out.string(m_w);
    out.key("_id");
    out.string(m_id);
    out.key("proun");
    out.string(m_proun);
    out.key("hy");
    out.string(m_hy);
    out.key("ttsUrl");
    out.string(m_ttsUrl);
    out.key("ttsId");
    out.string(m_ttsId);
    out.key("plform");
    out.string(m_plform);
    out.key("lvl");
    out.string(m_lvl);
    out.key("unz");
    out.boolean(m_unz);
    out.key("pl");
    out.beginArray();
    for (const WordPosPtr &p : m_pl)
        p->writeJson(out);
    out.endArray();
    out.key("cachedAt");
    // writtenAt plays the part that Clock::now() plays in toJson, given once by the caller for a
    // whole write.
    out.time(m_cachedAt.value_or(writtenAt));
    out.key("r");
    out.beginArray();
    for (const boost::json::value &related : m_r)
        out.value(related);
    out.endArray();
    out.endObject();
}

std::optional<QDateTime> Word::cachedAt() const
{
    if (!m_cachedAt)
        return std::nullopt;
    return IsoTime::toDateTime(*m_cachedAt);
}

void Word::setCachedAt(const std::optional<QDateTime> &at)
{
    m_cachedAt = at ? IsoTime::localTimeOf(*at) : std::nullopt;
    m_revision = Revision::next();
}

// Takes cn from the first explanation of the first part of speech; an empty list at either level
// gives an empty string.
QString Word::cn() const
{
    if (m_pl.isEmpty())
        return QString();
    const std::optional<QList<WordExpainItem>> &eList = m_pl.first()->eList();
    if (!eList || eList->isEmpty())
        return QString();
    return eList->first().cn().value_or(QString());
}

// Nouns and proper nouns show their gender abbreviation instead of a part-of-speech name.
QString Word::firstPOSAbbr() const
{
    if (m_pl.isEmpty())
        return QString();
    const WordPos &first = *m_pl.first();
    if (first.pos() == POS::NOUN || first.pos() == POS::PROPN)
        return first.genderAbbrString();
    return POSHelper::translationString(first.pos());
}

QCoro::Task<std::optional<QString>> Word::fetchTTSUrlIfNeeded(ServiceCall call)
{
    // Keeps a shared entry alive while the reply is awaited.
    const std::shared_ptr<Word> keepAlive = weak_from_this().lock();

    // Reuse needs both a URL and its fetch time, so a URL read by fromJSON, which sets no fetch
    // time, is always fetched again.
    if (m_ttsUrl && m_ttsUrlFetchedAt && m_ttsUrlFetchedAt->addSecs(kTtsUrlReuseSeconds) > Clock::now())
        co_return m_ttsUrl;

    boost::json::object params;
    // An absent ttsId is sent as null.
    params.emplace("ttsId", ModelJson::textOrNull(m_ttsId));
    const std::optional<boost::json::value> data = co_await call(QStringLiteral("word.ttsUrl"), std::move(params));
    if (!data)
        co_return std::nullopt;

    // A reply of the wrong shape gives no URL and leaves the former one usable.
    if (!data->is_object())
        co_return std::nullopt;
    std::optional<QString> url;
    try {
        url = ModelJson::optText(data->get_object(), "ttsUrl", "word.ttsUrl reply");
    } catch (const JsonFormatError &) {
        co_return std::nullopt;
    }
    // A reply whose ttsUrl is null or missing still counts as fetched: the stored URL becomes
    // empty, so the next call fetches again.
    m_ttsUrlFetchedAt = Clock::now();
    m_ttsUrl = url;
    m_revision = Revision::next();
    co_return url;
}
