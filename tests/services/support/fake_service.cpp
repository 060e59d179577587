/*
 * Serves HTTP on loopback for tests. Each accepted socket's bytes are buffered and split into
 * requests by the header end and Content-Length, and every request is recorded in m_received. A
 * request is answered by the handler registered for its body's "action", or else by the general
 * handler. The CannedReply returned picks the outcome: a JSON response, no answer, a closed
 * connection, or a body sent one byte per timer tick. ReceivedRequest decodes the JSON envelope
 * again on each call, and the CannedReply helpers build the {"data": ...} and error shapes.
 */
#include "fake_service.h"

#include <QTcpSocket>
#include <QTimer>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

// Header names match case-insensitively, as HTTP treats them.
bool ReceivedRequest::hasHeader(QByteArrayView name) const
{
    for (const auto &[k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The first header with that name wins; a missing header gives an empty array, the same as a
// header sent empty.
QByteArray ReceivedRequest::header(QByteArrayView name) const
{
    for (const auto &[k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

// A body that is not JSON, or is JSON but not an object, yields an empty object instead of an
// error.
boost::json::object ReceivedRequest::envelope() const
{
    boost::system::error_code ec;
    auto v = boost::json::parse(body.toStdString(), ec);
    return (!ec && v.is_object()) ? v.as_object() : boost::json::object{};
}

// Gives an empty string when the envelope has no "action" or its value is not a string.
QString ReceivedRequest::action() const
{
    const auto e = envelope();
    const auto *a = e.if_contains("action");
    return a && a->is_string() ? QString::fromStdString(std::string(a->get_string())) : QString();
}

boost::json::object ReceivedRequest::params() const
{
    const auto e = envelope();
    const auto *p = e.if_contains("params");
    return p && p->is_object() ? p->as_object() : boost::json::object{};
}

// Only the body and status are set here; Content-Type and Content-Length are added when the reply
// is written.
CannedReply CannedReply::json(const boost::json::value &body, int status)
{
    CannedReply r;
    r.status = status;
    r.body = QByteArray::fromStdString(boost::json::serialize(body));
    return r;
}

// Wraps the payload as {"data": ..., "requestId": "r-1"} with status 200.
CannedReply CannedReply::data(const boost::json::value &data)
{
    return json(boost::json::object{{"data", data}, {"requestId", "r-1"}});
}

// Errors also go out with status 200; only the error_code key, plus error_message when the message
// is non-empty, set them apart from success.
CannedReply CannedReply::error(const QString &code, const QString &message)
{
    boost::json::object o{{"error_code", code.toStdString()}};
    if (!message.isEmpty())
        o["error_message"] = message.toStdString();
    return json(o);
}

boost::json::object tokenData(const QString &access, const QString &refresh, qint64 accessLifeMs, qint64 refreshLifeMs)
{
    return {{"access_token", access.toStdString()},
            {"access_token_expires_in", accessLifeMs},
            {"refresh_token", refresh.toStdString()},
            {"refresh_token_expires_in", refreshLifeMs}};
}

// Until setHandler replaces it, every request gets an empty data object. Port 0 lets the system
// choose the port that baseUrl reports.
FakeService::FakeService()
{
    m_handler = [](const ReceivedRequest &) { return CannedReply::data(boost::json::object{}); };
    connect(&m_server, &QTcpServer::newConnection, this, &FakeService::onConnection);
    m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl FakeService::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

QList<ReceivedRequest> FakeService::receivedFor(const QString &action) const
{
    QList<ReceivedRequest> out;
    for (const auto &r : m_received)
        if (r.action() == action)
            out.append(r);
    return out;
}

void FakeService::onConnection()
{
    // Drains every pending connection. Sockets are parented to the service so open ones go with
    // it, and a disconnected socket deletes itself.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { process(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void FakeService::process(QTcpSocket *socket)
{
    // Bytes left from an earlier readyRead are kept in a dynamic property on the socket, so a
    // request split across reads is joined here.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            break;
        // Splitting on '\n' and trimming each part also drops the '\r'.
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        ReceivedRequest request;
        // A request line "POST /api HTTP/1.1" gives method "POST" and path "/api"; value() yields
        // empty arrays for missing parts.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i];
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            // Without a content-length header the body is taken as empty.
            if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        // Waits for the whole body. For example, with the header end at 100 and length 20, the
        // buffer needs 124 bytes; until then the partial request stays buffered.
        if (buffer.size() < end + 4 + length)
            break;
        request.body = buffer.mid(end + 4, length);
        // Removes exactly this request, so a second request in the same buffer is handled on the
        // next pass.
        buffer.remove(0, end + 4 + length);
        m_received.append(request);

        const QString action = request.action();
        // A handler registered with on() for this action takes precedence over the general one.
        const CannedReply reply = m_byAction.contains(action) ? m_byAction[action](request) : m_handler(request);
        // A hanging reply is recorded but never written; the loop goes on to any later request on
        // the socket.
        if (reply.hang)
            continue;
        // Returns without saving the buffer, so bytes read after this request go with the
        // connection.
        if (reply.drop) {
            socket->disconnectFromHost();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
        out += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        for (const auto &[k, v] : reply.headers)
            out += k + ": " + v + "\r\n";
        out += "\r\n" + reply.body;
        if (reply.trickleMs > 0) {
            // The head at once, then the body byte by byte: never silent for long.
            socket->write(out.left(out.size() - reply.body.size()));
            auto *timer = new QTimer(socket);
            // Captures a copy of the body and a running offset; each tick writes one byte. The
            // timer is the socket's child, so it dies with the socket.
            connect(timer, &QTimer::timeout, socket, [socket, timer, body = reply.body, sent = qsizetype(0)]() mutable {
                socket->write(body.mid(sent++, 1));
                if (sent == body.size())
                    timer->stop();
            });
            timer->start(reply.trickleMs);
            continue;
        }
        socket->write(out);
    }
    // Keeps the unconsumed tail, including what follows hung or trickled replies, for the next
    // readyRead.
    socket->setProperty("buffer", buffer);
}
