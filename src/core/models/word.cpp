/*
 * Builds, writes and updates dictionary entries. Both fromJSON overloads read through
 * WordJsonReader. toJson and writeJson emit the same keys in the same order, the latter straight
 * into a JsonWriter. Each change to a written field takes a fresh Revision number, so callers can
 * tell that an entry changed after a file was written. fetchTTSUrlIfNeeded is a coroutine that
 * reuses a recent URL and otherwise asks the service, storing the answer.
 */
#include "word.h"

#include "json_writer.h"
#include "model_json.h"
#include "revision.h"
#include "word_json_reader.h"
#include "platform/clock.h"

namespace {

// One hour, added to m_ttsUrlFetchedAt to decide whether the URL is reused.
constexpr qint64 kTtsUrlReuseSeconds = 3600;

} // namespace

Word::Word(QString w) : m_w(std::move(w)), m_revision(Revision::next()) {}

WordPtr Word::fromJSON(const boost::json::value &json)
{
    WordJsonReader reader;
    reader.feed(json);
    return reader.takeWord();
}

WordPtr Word::fromJSON(const boost::json::object &json)
{
    WordJsonReader reader;
    reader.feed(json);
    return reader.takeWord();
}

boost::json::object Word::toJson() const
{
    boost::json::object out;
    // "w" is always a text; every optional field below becomes null when absent.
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
    // A stored time keeps its full fraction through IsoTime::append. Without one, the current time
    // is formatted but not stored, so two calls can write different times.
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
    // `writtenAt` is taken once by the caller, so every entry in a file that has no cachedAt gets
    // the same time, unlike toJson.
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
    // The revision advances even when the new time equals the old one.
    m_cachedAt = at ? IsoTime::localTimeOf(*at) : std::nullopt;
    m_revision = Revision::next();
}

QString Word::cn() const
{
    if (m_pl.isEmpty())
        return QString();
    // Only the first explanation of the first part of speech is read.
    const std::optional<QList<WordExpainItem>> &eList = m_pl.first()->eList();
    if (!eList || eList->isEmpty())
        return QString();
    return eList->first().cn().value_or(QString());
}

QString Word::firstPOSAbbr() const
{
    if (m_pl.isEmpty())
        return QString();
    const WordPos &first = *m_pl.first();
    // Nouns and proper nouns show their gender instead of the label of their part of speech.
    if (first.pos() == POS::NOUN || first.pos() == POS::PROPN)
        return first.genderAbbrString();
    return POSHelper::translationString(first.pos());
}

QCoro::Task<std::optional<QString>> Word::fetchTTSUrlIfNeeded(ServiceCall call)
{
    // Keeps a shared entry alive while the reply is awaited.
    const std::shared_ptr<Word> keepAlive = weak_from_this().lock();

    // Both a URL and its fetch time are needed. For example, a URL fetched at 10:00 is reused
    // until just before 11:00.
    if (m_ttsUrl && m_ttsUrlFetchedAt && m_ttsUrlFetchedAt->addSecs(kTtsUrlReuseSeconds) > Clock::now())
        co_return m_ttsUrl;

    boost::json::object params;
    // The request sends null when the entry has no ttsId.
    params.emplace("ttsId", ModelJson::textOrNull(m_ttsId));
    const std::optional<boost::json::value> data = co_await call(QStringLiteral("word.ttsUrl"), std::move(params));
    // After a failed call nothing in the entry changes.
    if (!data)
        co_return std::nullopt;

    // A reply of the wrong shape gives no URL and leaves the former one usable.
    if (!data->is_object())
        co_return std::nullopt;
    std::optional<QString> url;
    try {
        // A reply without "ttsUrl", or with a null one, is still a successful fetch: the stored
        // URL is then cleared and the fetch time is set.
        url = ModelJson::optText(data->get_object(), "ttsUrl", "word.ttsUrl reply");
    } catch (const JsonFormatError &) {
        co_return std::nullopt;
    }
    m_ttsUrlFetchedAt = Clock::now();
    m_ttsUrl = url;
    // ttsUrl is a written field, so the entry takes a new revision.
    m_revision = Revision::next();
    co_return url;
}
