#pragma once
// Failures of the service client that are not OVException: the HTTP client, the protected store
// and the session bookkeeping; a malformed reply is a JsonFormatError. Callers tell them apart by
// type.
#include <QNetworkReply>
#include <QString>

#include <exception>
#include <stdexcept>

class ServiceClientError : public std::runtime_error
{
public:
    explicit ServiceClientError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

// No connection, a time-out, a status outside 200 to 299, a body that is not JSON.
class HttpClientError : public ServiceClientError
{
public:
    HttpClientError(const QString &what, QNetworkReply::NetworkError error, int status)
        : ServiceClientError(what), m_error(error), m_status(status)
    {
    }
    QNetworkReply::NetworkError networkError() const { return m_error; }
    // 0 when no status arrived.
    int status() const { return m_status; }

private:
    QNetworkReply::NetworkError m_error;
    int m_status;
};

// The protected store could not be read or written, or holds something that is not the object.
class StoreError : public ServiceClientError
{
public:
    using ServiceClientError::ServiceClientError;
};

// The client is not configured, or the session is left without an access token.
class SessionError : public ServiceClientError
{
public:
    using ServiceClientError::ServiceClientError;
};

// The service could not be reached, or its reply could not be read (an HttpClientError, a
// JsonFormatError, an OVException "RESPONSE_FORMAT_ERROR"): it said nothing about the session,
// so the session is kept and the next call tries again.
bool isTransientFailure(const std::exception_ptr &failure);
