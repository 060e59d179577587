#include "word.h"

#include "iso_time.h"
#include "model_json.h"
#include "platform/clock.h"

namespace {

constexpr std::string_view kRecord = "Word";
constexpr qint64 kTtsUrlReuseSeconds = 3600;

Word::ServiceCall &serviceCall()
{
    static Word::ServiceCall call;
    return call;
}

} // namespace

Word::Word(QString w) : m_w(std::move(w)) {}

WordPtr Word::fromJSON(const boost::json::value &json)
{
    return fromJSON(ModelJson::requireObject(json, kRecord));
}

WordPtr Word::fromJSON(const boost::json::object &json)
{
    auto word = std::make_shared<Word>(ModelJson::requireText(json, "w", kRecord));
    word->m_id = ModelJson::optText(json, "_id", kRecord);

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

    if (const std::optional<QString> cachedAt = ModelJson::optText(json, "cachedAt", kRecord)) {
        const std::optional<IsoTime::Instant> at = IsoTime::parse(*cachedAt);
        if (!at)
            ModelJson::fail(kRecord, "cachedAt", "an ISO-8601 date-time");
        word->m_cachedAt = at->time;
        word->m_cachedAtMicrosecond = at->microsecond;
    }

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
    const QString cachedAt = m_cachedAt ? IsoTime::format(*m_cachedAt, m_cachedAtMicrosecond)
                                        : IsoTime::format(Clock::now());
    out.emplace("cachedAt", ModelJson::toJsonString(cachedAt));
    out.emplace("r", m_r);
    return out;
}

void Word::setCachedAt(std::optional<QDateTime> at)
{
    m_cachedAt = std::move(at);
    m_cachedAtMicrosecond = 0;
}

QString Word::cn() const
{
    if (m_pl.isEmpty())
        return QString();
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
    if (first.pos() == POS::NOUN || first.pos() == POS::PROPN)
        return first.genderAbbrString();
    return POSHelper::translationString(first.pos());
}

QCoro::Task<std::optional<QString>> Word::fetchTTSUrlIfNeeded()
{
    // Keeps a shared entry alive while the reply is awaited.
    const std::shared_ptr<Word> keepAlive = weak_from_this().lock();

    if (m_ttsUrl && m_ttsUrlFetchedAt && m_ttsUrlFetchedAt->addSecs(kTtsUrlReuseSeconds) > Clock::now())
        co_return m_ttsUrl;

    const ServiceCall call = serviceCall();
    if (!call)
        co_return std::nullopt;

    boost::json::object params;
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
    m_ttsUrlFetchedAt = Clock::now();
    m_ttsUrl = url;
    co_return url;
}

void Word::setServiceCall(ServiceCall call)
{
    serviceCall() = std::move(call);
}
