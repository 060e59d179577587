#include "services/network/ov_request.h"

#include "platform/settings.h"
#include "services/auth/ov_auth.h"
#include "services/auth/ov_auth_token_service.h"
#include "services/network/ov_core.h"
#include "services/network/ov_exception.h"
#include "services/network/service_errors.h"
#include "services/network/service_log.h"
#include "services/network/trace.h"
#include "util/device.h"
#include "util/json_fields.h"
#include "util/json_text.h"

#include <QCoro/QCoroNetworkReply>
#include <QHostAddress>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// A request body the HTTP client can read only once. The client sends a request again by itself
// when its connection closes before the reply, by reading the body afresh; a body that cannot be
// read again turns that into a failure (QNetworkReply::ContentReSendError) instead.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray data, QObject *parent) : QIODevice(parent), m_data(std::move(data))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_data.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = std::min(max, m_data.size() - m_read);
        std::memcpy(out, m_data.constData() + m_read, std::size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

// Reading the service changes nothing there, so a resent read is harmless; every other action
// (and any action added later) is sent at most once.
bool mayBeResent(std::string_view action)
{
    static constexpr std::string_view reads[] = {
        "word.lookup", "word.details", "word.wordsDetails", "word.forms", "word.ttsUrl", "translate.dezh",
        "translate.zhde", "user.selfWithoutWordbookMap", "user.wordbook.fetchWordbooks", "auth.checkEmail"};
    return std::find(std::begin(reads), std::end(reads), action) != std::end(reads);
}

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

bool isTokenInvalid(const boost::json::value &body)
{
    if (!body.is_object())
        return false;
    const auto *code = body.as_object().if_contains("error_code");
    return code && code->is_string() && code->get_string() == "TOKEN_INVALID";
}

OVResponse unpack(HttpReply &&reply)
{
    JsonFields::requireObject(reply.body, "reply");
    return OVResponse::fromMap(std::move(reply.body.as_object()));
}

} // namespace

QUrl OVRequest::endpoint()
{
    // Asked for by every request; worked out again only when the setting has changed.
    static QUrl base;
    static QUrl cached;
    QUrl url = Settings::instance().apiBaseUrl();
    if (!cached.isEmpty() && url == base)
        return cached;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || !(scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host())))) {
        throw SessionError(QStringLiteral("service endpoint must be https (plain http only on loopback)"));
    }
    base = url;
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/http"));
    url.setQuery(QString());
    url.setFragment(QString());
    cached = url;
    return url;
}

OVRequest::OVRequest()
{
    const auto &config = OVCore::instance().config();
    if (!config)
        throw SessionError(QStringLiteral("service client used before OVCore::init"));
    m_client.setUrl(endpoint());
    m_client.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    m_client.setRawHeader("Connection", "Keep-Alive");
    // Sent also when empty (desktop). The HTTP client puts its own agent in place of an empty
    // value, so an empty one goes out as a lone blank, which HTTP reads as an empty field value
    // (leading white space is not part of it). HTTP/2 forbids such a value, hence HTTP/1.1.
    const QByteArray userAgent = Device::userAgent().toUtf8();
    m_client.setRawHeader("User-Agent", userAgent.isEmpty() ? QByteArray(" ") : userAgent);
    m_client.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    m_client.setTransferTimeout(config->timeoutMs());
    // A redirect of a POST is not part of the protocol; it ends as a status failure.
    m_client.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
}

QNetworkAccessManager &OVRequest::network()
{
    static QNetworkAccessManager *manager = new QNetworkAccessManager;
    return *manager;
}

boost::json::object OVRequest::envelope(const QString &action, boost::json::object params)
{
    boost::json::object body;
    body["params"] = std::move(params);
    body["action"] = action.toStdString();
    body["deviceInfo"] = Device::deviceInfo();
    return body;
}

QCoro::Task<OVResponse> OVRequest::post(QString action, boost::json::object params)
{
    for (int refreshes = 0;; ++refreshes) {
        auto body = envelope(action, params);
        OVAuth *auth = OVCore::instance().auth();
        if (!auth)
            throw SessionError(QStringLiteral("service client has no login service"));
        const QString token = co_await auth->tokenService().getAccessToken();
        m_client.setRawHeader("authorization", QByteArrayLiteral("Bearer ") + token.toUtf8());
        HttpReply reply = co_await tracePost(std::move(body));
        if (!isTokenInvalid(reply.body))
            co_return unpack(std::move(reply));
        qCDebug(lcService) << "TOKEN_INVALID in post";
        if (refreshes == maxTokenRefreshes) {
            // The service rejects every fresh token; give up instead of looping.
            throw OVException(QStringLiteral("TOKEN_INVALID"), unpack(std::move(reply)).message());
        }
        co_await auth->tokenService().refreshAccessToken();
    }
}

QCoro::Task<OVResponse> OVRequest::postWithoutAuth(QString action, boost::json::object params)
{
    HttpReply reply = co_await tracePost(envelope(action, std::move(params)));
    co_return unpack(std::move(reply));
}

QCoro::Task<HttpReply> OVRequest::tracePost(boost::json::object body)
{
    // Held across the awaits: the core may be replaced meanwhile.
    const std::shared_ptr<Trace> trace = OVCore::instance().trace();
    co_await trace->addTrace(m_client);
    const QByteArray data = QByteArray::fromStdString(boost::json::serialize(body));
    const auto *action = body.if_contains("action");
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply;
    if (action && action->is_string() && mayBeResent(std::string_view(action->get_string()))) {
        reply.reset(network().post(m_client, data));
    } else {
        QNetworkRequest once = m_client;
        once.setHeader(QNetworkRequest::ContentLengthHeader, data.size());
        once.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *upload = new OneShotBody(data, nullptr);
        reply.reset(network().post(once, upload));
        upload->setParent(reply.get());
    }
    // The transfer time-out fires only after a silence; a service that trickles its answer is held
    // to the time-out for the whole call.
    if (const int limit = m_client.transferTimeout(); limit > 0)
        QTimer::singleShot(limit, reply.get(), [r = reply.get()] { r->abort(); });
    co_await reply.get();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        throw HttpClientError(QStringLiteral("request failed: %1").arg(reply->errorString()), reply->error(),
                              status);
    }
    if (status < 200 || status > 299)
        throw HttpClientError(QStringLiteral("HTTP status %1").arg(status), reply->error(), status);

    HttpReply result;
    result.status = status;
    result.headers = reply->rawHeaderPairs();
    boost::system::error_code ec;
    const QByteArray raw = reply->readAll();
    result.body = JsonText::parse(std::string_view(raw.constData(), std::size_t(raw.size())), ec);
    if (ec)
        throw HttpClientError(QStringLiteral("reply body is not JSON"), QNetworkReply::NoError, status);
    OVCore::instance().replyArrived();
    co_await trace->updateTrace(result);
    co_return result;
}
