#pragma once
// A tiny HTTP server on loopback that answers the client's POSTs with canned replies and records
// what it received.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <functional>

struct ReceivedRequest
{
    QByteArray method;
    QByteArray path;
    QList<QPair<QByteArray, QByteArray>> headers; // in the order sent
    QByteArray body;

    bool hasHeader(QByteArrayView name) const;
    QByteArray header(QByteArrayView name) const;
    boost::json::object envelope() const; // the decoded body
    QString action() const;
    boost::json::object params() const;
};

struct CannedReply
{
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool hang = false; // never answer
    bool drop = false; // close the connection after reading the request, without an answer
    int trickleMs = 0; // send the answer one byte at a time, this often

    static CannedReply json(const boost::json::value &body, int status = 200);
    static CannedReply data(const boost::json::value &data);
    static CannedReply error(const QString &code, const QString &message = {});
    static CannedReply dropped()
    {
        CannedReply r;
        r.drop = true;
        return r;
    }
    CannedReply &withHeader(QByteArray name, QByteArray value)
    {
        headers.append({std::move(name), std::move(value)});
        return *this;
    }
};

class FakeService : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<CannedReply(const ReceivedRequest &)>;

    FakeService();
    QUrl baseUrl() const;

    // Answers every request; default: {"data": {}}.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Per action, ahead of the general handler.
    void on(const QString &action, Handler handler) { m_byAction[action] = std::move(handler); }

    const QList<ReceivedRequest> &received() const { return m_received; }
    QList<ReceivedRequest> receivedFor(const QString &action) const;
    int count(const QString &action) const { return int(receivedFor(action).size()); }

private:
    void onConnection();
    void process(QTcpSocket *socket);

    QTcpServer m_server;
    Handler m_handler;
    QMap<QString, Handler> m_byAction;
    QList<ReceivedRequest> m_received;
};

// Four token keys of a login or refresh reply.
boost::json::object tokenData(const QString &access, const QString &refresh, qint64 accessLifeMs = 3600000,
                              qint64 refreshLifeMs = 86400000);
