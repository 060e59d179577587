/*
 * Sends HTTP requests to a StandinService one at a time and returns each answer as a StandinReply.
 * call wraps an action and its params in the JSON envelope with a deviceInfo of null fields, adds
 * a bearer header when a token is given, and passes the body to postRaw. postRaw and get both end
 * in finish, which waits for the reply and copies its status, network error, TLS errors, body,
 * headers and parsed JSON. The StandinReply helpers then read error_code, data and string fields,
 * giving empty values instead of throwing when a key is missing or has another type.
 */
#pragma once

// A plain HTTP client for talking to the stand-in service in tests, one request at a time.

#include "standin_service.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

#include <boost/json.hpp>

#include <optional>

struct StandinReply
{
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QList<QSslError> sslErrors;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    boost::json::value json;   // null when the body is not JSON

    // Matches names case-insensitively and returns the first match, so "OV-TRACE" finds
    // "ov-trace"; nullopt when no header has the name.
    std::optional<QByteArray> header(QByteArrayView name) const
    {
        for (const auto &[k, v] : headers) {
            if (k.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        }
        return std::nullopt;
    }
    // Empty when the body is not a JSON object or error_code is missing or not a string, so a
    // successful reply gives an empty code.
    QString code() const
    {
        const auto *o = json.if_object();
        const auto *c = o ? o->if_contains("error_code") : nullptr;
        return c && c->is_string() ? QString::fromStdString(std::string(c->get_string())) : QString();
    }
    // Returns a copy of the data object, or an empty object when data is null or missing, so
    // callers can chain ["key"] on failed replies.
    boost::json::object data() const
    {
        const auto *o = json.if_object();
        const auto *d = o ? o->if_contains("data") : nullptr;
        return d && d->is_object() ? d->get_object() : boost::json::object();
    }
    // An empty string stands both for a missing key and for a non-string value; tests use that
    // empty result to detect failed sign-ins.
    QString text(const char *key) const
    {
        const auto d = data();
        const auto *v = d.if_contains(key);
        return v && v->is_string() ? QString::fromStdString(std::string(v->get_string())) : QString();
    }
};

class StandinClient
{
public:
    explicit StandinClient(QString baseUrl) : m_base(std::move(baseUrl)) {}

    // Applied only when set; otherwise the request keeps the default TLS configuration, which is
    // how a client that does not trust the certificate is built.
    std::optional<QSslConfiguration> ssl;
    // Zero leaves the transfer time-out unset; a positive value makes a late reply end with
    // OperationCanceledError.
    int transferTimeoutMs = 0;

    // The content type is set to JSON even for bodies that are not JSON, so malformed envelopes
    // reach the service exactly as given.
    StandinReply postRaw(const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &headers = {},
                         const QString &path = QStringLiteral("/http"))
    {
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        for (const auto &[k, v] : headers)
            request.setRawHeader(k, v);
        if (ssl)
            request.setSslConfiguration(*ssl);
        if (transferTimeoutMs > 0)
            request.setTransferTimeout(transferTimeoutMs);
        return finish(m_nam.post(request, body));
    }

    StandinReply get(const QString &url)
    {
        return finish(m_nam.get(QNetworkRequest(QUrl(url))));
    }

    // One action in the envelope the application sends, with a bearer token when given.
    StandinReply call(const QString &action, const boost::json::object &params = {}, const QString &token = {},
                      const QList<QPair<QByteArray, QByteArray>> &extraHeaders = {})
    {
        boost::json::object envelope;
        envelope["params"] = params;
        envelope["action"] = action.toStdString();
        envelope["deviceInfo"] = boost::json::object{{"id", nullptr}, {"device", nullptr}, {"os", nullptr}, {"userAgent", nullptr}};
        auto headers = extraHeaders;
        if (!token.isEmpty())
            headers.append({"authorization", "Bearer " + token.toLatin1()});
        return postRaw(QByteArray::fromStdString(boost::json::serialize(envelope)), headers);
    }

private:
    // The sslErrors lambda captures out by reference; this holds because the event loop runs
    // inside this call, before out is returned.
    StandinReply finish(QNetworkReply *reply)
    {
        StandinReply out;
        QObject::connect(reply, &QNetworkReply::sslErrors, [&](const QList<QSslError> &e) { out.sslErrors = e; });
        // A reply that has already finished skips the loop, because its finished signal would
        // never fire again.
        if (!reply->isFinished()) {
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(20000, &loop, &QEventLoop::quit);   // a safety net, not a wait
            loop.exec();
        }
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.error = reply->error();
        // Reads the body only from an open reply, which keeps the read from failing on a reply
        // that was closed.
        out.body = reply->isOpen() ? reply->readAll() : QByteArray();
        out.headers = reply->rawHeaderPairs();
        boost::json::error_code ec;
        // The error_code overload does not throw; a parse failure leaves json null, so is_object()
        // is false for non-JSON bodies.
        out.json = boost::json::parse(std::string_view(out.body.constData(), size_t(out.body.size())), ec);
        if (ec)
            out.json = nullptr;
        // Deleted later rather than at once, since the reply may still be inside its own signal
        // handling.
        reply->deleteLater();
        return out;
    }

    QString m_base;
    QNetworkAccessManager m_nam;
};
