#pragma once
// One service call: the envelope, the access token, the trace header and the unpacked reply.
#include "services/network/http_reply.h"
#include "services/network/ov_response.h"

#include <QCoro/QCoroTask>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <boost/json/object.hpp>

class QNetworkAccessManager;

class OVRequest
{
public:
    // How often one call is refreshed and repeated while the service keeps answering
    // "TOKEN_INVALID"; after that the call fails with OVException "TOKEN_INVALID".
    static constexpr int maxTokenRefreshes = 3;

    // Reads the configuration and the user agent now. Throws SessionError before OVCore::init and
    // for an endpoint that is neither https nor http on a loopback host.
    OVRequest();
    OVRequest(const OVRequest &) = delete;
    OVRequest &operator=(const OVRequest &) = delete;

    QCoro::Task<OVResponse> post(QString action, boost::json::object params);
    QCoro::Task<OVResponse> postWithoutAuth(QString action, boost::json::object params);

    // The request as configured so far (URL, headers, time-out).
    const QNetworkRequest &client() const { return m_client; }

    static QUrl endpoint();
    static boost::json::object envelope(const QString &action, boost::json::object params);

private:
    QCoro::Task<HttpReply> tracePost(boost::json::object body);
    static QNetworkAccessManager &network();

    QNetworkRequest m_client;
};
