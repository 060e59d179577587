/*
 * Runs an HTTP(S) server on loopback that stands in for the remote JSON service. HttpFront lets Qt
 * parse each request and hands it to a callback, which copies it into a RecordedRequest and passes
 * it to handle(). For GET, handle() serves tone files and static pages. Otherwise it accepts only
 * POST to "/http": it parses the JSON body, records the request and uses up one scripted Fault,
 * then either builds the faulted answer or runs the action through Accounts and then runAction's
 * dictionary actions. The reply is written by hand, so it can be delayed, cut short or skipped;
 * the record, the fault queue and the Dictionary (which Accounts reaches through a pointer) are
 * shared by all requests.
 */
#include "standin_service.h"

#include "accounts.h"
#include "dictionary.h"
#include "json_util.h"
#include "wav.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHttpServerRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace json = boost::json;

namespace standin {

// Qt's server parses the requests; answers are written to the socket here, so that they can be
// held back or never written at all.
class HttpFront : public QAbstractHttpServer
{
public:
    // Called unconditionally for every request; the constructor sets it before the server can
    // listen.
    std::function<void(const QHttpServerRequest &, QTcpSocket *)> onRequest;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        onRequest(request, socket);
        // Returning true for every request means Qt never calls missingHandler; the reply, if any,
        // is written by the callback, possibly later.
        return true;
    }
    // Left empty because handleRequest claims every request.
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}
};

namespace {

const QString kTokenInvalid = QStringLiteral("TOKEN_INVALID");

// Only the statuses this service sends have their own phrase; any other status falls to "Internal
// Server Error".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    default: return "Internal Server Error";
    }
}

void writeResponse(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body,
                   const QList<QPair<QByteArray, QByteArray>> &headers = {})
{
    // A delayed reply can fire after the client has gone; nothing is written to a socket that is
    // no longer connected.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // Kept alive so the client can send its next request on the same connection.
    out += "Connection: keep-alive\r\n";
    for (const auto &[name, value] : headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    out += body;
    socket->write(out);
}

// Boost.JSON objects keep insertion order, so the error keys come first. For example, a failure
// with code TOKEN_INVALID gives {"error_code":…,"error_message":…,"data":null,"requestId":…}, and
// a success gives {"data":…,"requestId":…}.
QByteArray envelope(const ActionResult &result, const QString &requestId)
{
    // A success carries no error keys at all; a failure carries "data": null.
    json::object o;
    if (!result.errorCode.isEmpty()) {
        o["error_code"] = toJsonString(result.errorCode);
        o["error_message"] = toJsonString(result.errorMessage);
    }
    o["data"] = result.errorCode.isEmpty() ? result.data : json::value(nullptr);
    o["requestId"] = toJsonString(requestId);
    return toBytes(o);
}

std::optional<QString> bearerToken(const RecordedRequest &r)
{
    const auto value = r.header("authorization");
    if (!value || !value->startsWith("Bearer "))
        return std::nullopt;
    // mid(7) skips the seven characters of "Bearer ". The prefix test is case-sensitive, while the
    // header-name lookup is not.
    return QString::fromLatin1(value->mid(7).trimmed());
}

QByteArray staticPage(const QString &path)
{
    static const QHash<QString, QString> pages = {
        {QStringLiteral("/stac/tc_contract_zh.html"), QStringLiteral("用户协议")},
        {QStringLiteral("/stac/tc_privacy_zh.html"), QStringLiteral("隐私政策")},
    };
    const QString title = pages.value(path);
    // An unknown path yields an empty array, which handle() answers with 404.
    if (title.isEmpty())
        return {};
    return QStringLiteral("<!doctype html><html lang=\"zh\"><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body><h1>%1</h1><p>这是本地测试服务提供的示例页面。</p></body></html>")
        .arg(title)
        .toUtf8();
}

} // namespace

std::optional<QByteArray> RecordedRequest::header(QByteArrayView name) const
{
    // Linear scan that returns the first match, so when a header is repeated only its first value
    // is seen.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

json::object RecordedRequest::params() const
{
    // Falls back to an empty object when the body is not an object or "params" is missing or is
    // not an object.
    if (const json::object *o = body.if_object()) {
        if (const json::value *p = o->if_contains("params"); p && p->is_object())
            return p->get_object();
    }
    return {};
}

// Members are built in declaration order: the dictionary first, because Accounts is given a raw
// pointer to it.
StandinService::StandinService(QObject *parent)
    : QObject(parent),
      m_dictionary(std::make_unique<Dictionary>(Dictionary::builtIn())),
      m_accounts(std::make_unique<Accounts>(m_dictionary.get())),
      m_front(std::make_unique<HttpFront>())
{
    m_front->onRequest = [this](const QHttpServerRequest &request, QTcpSocket *socket) {
        RecordedRequest r;
        // Any method other than POST or GET is recorded as "OTHER" and later gets 404 or 405 in
        // handle().
        r.method = request.method() == QHttpServerRequest::Method::Post ? "POST"
                   : request.method() == QHttpServerRequest::Method::Get ? "GET"
                                                                          : "OTHER";
        // Decoded so that the percent-encoded tts ids produced by word.ttsUrl arrive here as plain
        // text.
        r.path = request.url().path(QUrl::FullyDecoded);
        r.headers = request.headers();
        r.rawBody = request.body();
        handle(r, socket);
    };
}

StandinService::~StandinService() = default;

bool StandinService::loadDataSet(const QByteArray &bytes, QString *error)
{
    std::optional<Dictionary> d = Dictionary::fromJson(bytes, error);
    if (!d)
        return false;
    *m_dictionary = std::move(*d);
    return true;
}

bool StandinService::loadDataSetFile(const QString &path, QString *error)
{
    QFile file(path);
    // error is written only when the caller passed one; loadDataSet receives the same pointer.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return loadDataSet(file.readAll(), error);
}

bool StandinService::enableTls(const QString &certPath, const QString &keyPath, QString *error)
{
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read the certificate or the key");
        return false;
    }
    // Reads a single PEM certificate from the file.
    const QSslCertificate cert(&certFile, QSsl::Pem);
    const QByteArray keyPem = keyFile.readAll();
    // Tries RSA first, then EC; a key of any other algorithm stays null and is rejected below.
    QSslKey key(keyPem, QSsl::Rsa, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
    if (cert.isNull() || key.isNull()) {
        if (error)
            *error = QStringLiteral("the certificate or the key is not valid PEM");
        return false;
    }
    m_front->sslSetup(cert, key);
    // m_tls only changes the scheme that url() reports.
    m_tls = true;
    return true;
}

quint16 StandinService::listen(quint16 port)
{
    // Binds to loopback only. Qt returns the port actually chosen, or 0 on failure; with port 0
    // the chosen port becomes known only here.
    m_port = m_front->listen(QHostAddress::LocalHost, port);
    return m_port;
}

quint16 StandinService::port() const
{
    return m_port;
}

QString StandinService::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port);
}

void StandinService::setRecordLimit(std::optional<qsizetype> limit)
{
    // A negative limit is clamped to 0, which keeps nothing: setRecordLimit(-3) empties the record
    // at once.
    m_recordLimit = limit ? std::optional(std::max<qsizetype>(*limit, 0)) : std::nullopt;
    trimRecord();
}

void StandinService::trimRecord()
{
    if (m_recordLimit && m_requests.size() > *m_recordLimit)
        m_requests.remove(0, m_requests.size() - *m_recordLimit);
}

QList<RecordedRequest> StandinService::requests() const
{
    return m_requests;
}

QList<RecordedRequest> StandinService::requestsFor(const QString &action) const
{
    QList<RecordedRequest> out;
    for (const RecordedRequest &r : m_requests) {
        // Non-JSON bodies and bodies without an "action" have an empty action, so requestsFor("")
        // returns them.
        if (r.action == action)
            out.append(r);
    }
    return out;
}

void StandinService::clearRequests()
{
    m_requests.clear();
}

void StandinService::script(const QString &action, const Fault &fault)
{
    // Appended at the end; takeFault scans from the front, so faults for one action, and "*"
    // faults placed among them, are used in the order they were scripted.
    m_faults.append({action, fault});
}

void StandinService::clearScripts()
{
    m_faults.clear();
}

std::optional<Fault> StandinService::takeFault(const QString &action)
{
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        // The first entry whose action matches, or which is "*", wins.
        if (it->first != action && it->first != QLatin1String("*"))
            continue;
        Fault f = it->second;
        // A positive count is decremented and the entry is erased when it reaches zero. With times
        // = 2, two requests get the fault and the third does not. A count of -1 or 0 never runs
        // out, so that entry keeps hiding any later entry that matches the same request.
        if (it->second.times > 0 && --it->second.times == 0)
            m_faults.erase(it);
        return f;
    }
    return std::nullopt;
}

void StandinService::setTokenLifetimes(qint64 accessMs, qint64 refreshMs)
{
    m_accounts->setTokenLifetimes(accessMs, refreshMs);
}

void StandinService::revokeAccessTokens()
{
    m_accounts->revokeAccessTokens();
}

void StandinService::setClock(std::function<qint64()> nowMs)
{
    m_accounts->setClock(std::move(nowMs));
}

QString StandinService::createAccount(const QString &email, const QString &password)
{
    return m_accounts->createEmailAccount(email, password);
}

void StandinService::setSuspended(const QString &email, bool suspended)
{
    m_accounts->setSuspended(email, suspended);
}

json::value StandinService::userRecord(const QString &userId) const
{
    return m_accounts->userRecord(userId);
}

bool StandinService::addEntry(const json::object &entry, QString *error)
{
    return m_dictionary->addEntry(entry, error);
}

QString StandinService::seedWordbook(const QString &userId, const std::optional<QString> &name,
                                     const QList<QPair<QString, qint64>> &words)
{
    return m_accounts->seedWordbook(userId, name, words);
}

QStringList StandinService::userIds() const
{
    return m_accounts->userIds();
}

QList<StandinService::Mail> StandinService::outbox() const
{
    QList<Mail> out;
    for (const Accounts::Mail &m : m_accounts->outbox())
        out.append({m.to, m.subject, m.body});
    return out;
}

void StandinService::setEntriesUpdatedAt(const QString &isoTime)
{
    // operator[] creates "global" if it is missing; a value that is not an object is replaced by
    // an empty object, dropping whatever it held.
    json::value &global = m_dictionary->settings()["global"];
    if (!global.is_object())
        global = json::object();
    global.get_object()["entriesUpdatedAt"] = toJsonString(isoTime);
}

void StandinService::setTraceOverride(std::optional<QString> trace)
{
    m_traceOverride = std::move(trace);
}

void StandinService::handle(const RecordedRequest &incoming, QTcpSocket *socket)
{
    RecordedRequest r = incoming;

    if (r.method == "GET") {
        if (r.path.startsWith(QLatin1String("/tts/")) && r.path.endsWith(QLatin1String(".wav"))) {
            // For "/tts/abc.wav" (12 characters), mid(5, 3) yields "abc".
            const QString id = r.path.mid(5, r.path.size() - 9);   // between "/tts/" and ".wav"
            // An unknown tts id falls through to staticPage(), which returns nothing for it, so
            // the answer is 404.
            if (m_dictionary->hasTts(id)) {
                writeResponse(socket, 200, "audio/wav", sineWav(m_dictionary->ttsFrequency(id)));
                return;
            }
        }
        // GET requests are neither recorded nor subject to scripted faults.
        const QByteArray page = staticPage(r.path);
        writeResponse(socket, page.isEmpty() ? 404 : 200, "text/html; charset=utf-8", page);
        return;
    }
    // The path is checked before the method: a POST elsewhere gets 404, and any other method to
    // "/http" gets 405.
    if (r.path != QLatin1String("/http")) {
        writeResponse(socket, 404, "text/plain", "not found");
        return;
    }
    if (r.method != "POST") {
        writeResponse(socket, 405, "text/plain", "POST only");
        return;
    }

    json::error_code ec;
    r.body = json::parse(json::string_view(r.rawBody.constData(), size_t(r.rawBody.size())), ec);
    // On a parse error the body becomes null, so the action stays empty and the request is
    // answered 400 below unless a fault applies.
    if (ec)
        r.body = nullptr;
    if (const json::object *o = r.body.if_object()) {
        if (const json::value *a = o->if_contains("action"); a && a->is_string())
            r.action = toQString(a->get_string());
    }
    // Recorded before any fault or action, so even dropped requests appear in requests().
    m_requests.append(r);
    trimRecord();
    Q_EMIT requestReceived(int(m_requests.size()) - 1);

    // A running counter plus eight random hex digits, e.g. "req-3-" followed by eight digits.
    const QString requestId = QStringLiteral("req-%1-%2").arg(++m_requestCounter)
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    QString trace;
    // The override is used even when it is empty; otherwise the client's "ov-trace" is echoed, or
    // a random "tr-" value of 16 hex digits is made up.
    if (m_traceOverride) {
        trace = *m_traceOverride;
    } else {
        trace = QString::fromLatin1(r.header("ov-trace").value_or(QByteArray()));
        if (trace.isEmpty())
            trace = QStringLiteral("tr-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    }
    const QList<QPair<QByteArray, QByteArray>> replyHeaders = {{"ov-trace", trace.toUtf8()}};

    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    // Taken before the body is validated, so scripted faults also apply to malformed requests; a
    // request with an empty action can match only "*" or a fault scripted for the empty action.
    const std::optional<Fault> fault = takeFault(r.action);
    // loseAnswer does not match any branch below, so the action runs as usual and only its reply
    // is cut short in send.
    const bool drop = fault && (fault->drop || fault->loseAnswer);
    if (fault && fault->drop) {
        // Lost before the action ran: nothing is answered, nothing changes.
    } else if (fault && fault->http500) {
        status = 500;
        body = envelope(ActionResult::fail(QStringLiteral("INTERNAL_ERROR"), QStringLiteral("scripted failure")), requestId);
    } else if (fault && fault->notJson) {
        contentType = "text/html";
        body = "<html><body>Bad Gateway</body></html>";
    } else if (fault && fault->noDataNoCode) {
        body = toBytes(json::object{{"requestId", toJsonString(requestId)}});
    } else if (fault && fault->data) {
        body = envelope(ActionResult::ok(*fault->data), requestId);
    } else if (fault && !fault->errorCode.isEmpty()) {
        body = envelope(ActionResult::fail(fault->errorCode, fault->errorMessage), requestId);
    } else if (!r.body.is_object() || r.action.isEmpty()) {
        status = 400;
        body = envelope(ActionResult::fail(QStringLiteral("INVALID_REQUEST"),
                                           QStringLiteral("the body must be a JSON object with an \"action\" text")),
                        requestId);
    } else {
        const json::value *p = r.body.get_object().if_contains("params");
        // A missing or null "params" runs the action with an empty object; any other non-object,
        // such as an array, is refused.
        if (p && !p->is_object() && !p->is_null())
            body = envelope(ActionResult::fail(QStringLiteral("INVALID_PARAMS"), QStringLiteral("\"params\" must be an object")), requestId);
        else
            body = envelope(runAction(r, p && p->is_object() ? p->get_object() : json::object()), requestId);
    }

    // Becomes null if the socket is destroyed before a delayed send runs.
    QPointer<QTcpSocket> target(socket);
    auto send = [=] {
        if (!target)
            return;
        if (drop) {
            // Part of a reply, then the end of the connection: a client may resend a request
            // whose connection closed before any answer, but never one that was half answered.
            target->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 64\r\n\r\n{\"data\":");
            target->disconnectFromHost();
        } else
            writeResponse(target, status, contentType, body, replyHeaders);
    };
    if (fault && fault->delayMs > 0)
        QTimer::singleShot(fault->delayMs, socket, send);
    else
        send();
}

ActionResult StandinService::runAction(const RecordedRequest &r, const json::object &params)
{
    const QString &action = r.action;
    const std::optional<QString> bearer = bearerToken(r);
    ActionResult result;

    // Accounts gets the first try; an empty optional means the action is not one of its own.
    if (auto accountResult = m_accounts->run(action, params, bearer))
        return *accountResult;

    const bool known = action.startsWith(QLatin1String("word.")) || action.startsWith(QLatin1String("translate."));
    // Unknown actions are refused before the token check, so they never get TOKEN_INVALID.
    if (!known)
        return ActionResult::fail(QStringLiteral("ACTION_NOT_FOUND"), QStringLiteral("unknown action ") + action);
    // A missing header, a missing "Bearer " prefix, or an unknown or expired token all give the
    // same error.
    if (!bearer || m_accounts->userForAccessToken(*bearer).isEmpty())
        return ActionResult::fail(kTokenInvalid, QStringLiteral("access token unknown or expired"));

    // Each handler below answers INVALID_PARAMS when this yields nothing for its required key.
    const auto text = [&](const char *key) { return textParam(params, key); };
    if (action == QLatin1String("word.lookup")) {
        const auto t = text("text");
        result = t ? ActionResult::ok(json::object{{"result", m_dictionary->lookup(*t)}})
                   : ActionResult::fail(QStringLiteral("INVALID_PARAMS"), QStringLiteral("text is required"));
    } else if (action == QLatin1String("word.details")) {
        const json::object *entry = nullptr;
        // deEntryId takes precedence over word when both are sent; if neither is sent, the answer
        // is WORD_NOT_FOUND.
        if (const auto id = text("deEntryId"))
            entry = m_dictionary->entryById(*id);
        else if (const auto w = text("word"))
            entry = m_dictionary->entryByWord(*w);
        result = entry ? ActionResult::ok(json::object{{"word", *entry}})
                       : ActionResult::fail(QStringLiteral("WORD_NOT_FOUND"), QStringLiteral("no such entry"));
    } else if (action == QLatin1String("word.wordsDetails")) {
        const json::value *ids = params.if_contains("deEntryIds");
        if (!ids || !ids->is_array()) {
            result = ActionResult::fail(QStringLiteral("INVALID_PARAMS"), QStringLiteral("deEntryIds must be an array"));
        } else if (int(ids->get_array().size()) > Accounts::maxIdsPerCall) {
            result = ActionResult::fail(QStringLiteral("TOO_MANY_IDS"),
                                        QStringLiteral("at most %1 ids per call").arg(Accounts::maxIdsPerCall));
        } else {
            json::array words;
            for (const json::value &id : ids->get_array()) {
                if (const json::object *e = id.is_string() ? m_dictionary->entryById(toQString(id.get_string())) : nullptr)
                    words.push_back(*e);
            }
            result = ActionResult::ok(json::object{{"words", std::move(words)}});
        }
    } else if (action == QLatin1String("word.forms")) {
        const auto lex = text("lex");
        result = lex ? ActionResult::ok(json::object{{"result", m_dictionary->forms(*lex)}})
                     : ActionResult::fail(QStringLiteral("INVALID_PARAMS"), QStringLiteral("lex is required"));
    } else if (action == QLatin1String("word.ttsUrl")) {
        const auto id = text("ttsId");
        json::value url = nullptr;
        if (id && m_dictionary->hasTts(*id))
            url = toJsonString(this->url() + QStringLiteral("/tts/")
                               + QString::fromLatin1(QUrl::toPercentEncoding(*id)) + QStringLiteral(".wav"));
        result = ActionResult::ok(json::object{{"ttsUrl", url}});
    } else if (action == QLatin1String("translate.dezh")) {
        const auto de = text("de");
        result = de ? ActionResult::ok(json::object{{"zh", toJsonString(m_dictionary->translateDeZh(*de))}})
                    : ActionResult::fail(QStringLiteral("INVALID_PARAMS"), QStringLiteral("de is required"));
    } else if (action == QLatin1String("translate.zhde")) {
        const auto zh = text("zh");
        result = zh ? ActionResult::ok(json::object{{"de", toJsonString(m_dictionary->translateZhDe(*zh))}})
                    : ActionResult::fail(QStringLiteral("INVALID_PARAMS"), QStringLiteral("zh is required"));
    } else {
        // Reached by a "word." or "translate." name that no handler knows, and only after the
        // token check has passed.
        result = ActionResult::fail(QStringLiteral("ACTION_NOT_FOUND"), QStringLiteral("unknown action ") + action);
    }
    return result;
}

} // namespace standin
