#pragma once

// A local copy of the remote JSON service: answers every action over HTTP(S) on loopback from a
// data set we wrote ourselves, keeps accounts, sessions and wordbooks in memory, records the
// requests it received, and can be told to fail in the ways the real service and the network fail.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

namespace standin {

class Dictionary;
class Accounts;
class HttpFront;
struct ActionResult;

// One request as it arrived. `body` keeps the keys in received order (null when the body was not
// JSON); `headers` keep their received order and spelling.
struct RecordedRequest
{
    QByteArray method;
    QString path;
    QString action;
    QByteArray rawBody;
    boost::json::value body;
    QList<QPair<QByteArray, QByteArray>> headers;

    // Header value by case-insensitive name; absent when the header was not sent.
    std::optional<QByteArray> header(QByteArrayView name) const;
    // The "params" object of the envelope (empty when missing).
    boost::json::object params() const;
};

// How one scripted request misbehaves. Several fields may combine: the delay applies first, then
// the first of drop, http500, notJson, noDataNoCode, data, errorCode that is set (loseAnswer runs the
// action as usual and only loses what it answers).
struct Fault
{
    QString errorCode{};       // answer this code instead of running the action
    QString errorMessage{};    // message sent with errorCode
    bool http500 = false;      // HTTP 500 with a JSON error envelope
    bool notJson = false;      // HTTP 200 with a body that is not JSON
    bool noDataNoCode = false; // envelope with neither "data" nor "error_code"
    bool drop = false;         // close the connection halfway through the answer
    bool loseAnswer = false;   // run the action, then close the connection halfway through its answer
    std::optional<boost::json::value> data{}; // answer this "data" instead of running the action
    int delayMs = 0;           // answer late (the action itself runs on arrival)
    int times = 1;             // how many matching requests it applies to; -1 for all

    static Fault error(const QString &code, int times = 1)
    {
        Fault f;
        f.errorCode = code;
        f.times = times;
        return f;
    }
    static Fault tokenInvalid(int times) { return error(QStringLiteral("TOKEN_INVALID"), times); }
    static Fault reply(boost::json::value data, int times = 1)
    {
        Fault f;
        f.data = std::move(data);
        f.times = times;
        return f;
    }
};

class StandinService : public QObject
{
    Q_OBJECT

public:
    // Serves the built-in data set.
    explicit StandinService(QObject *parent = nullptr);
    ~StandinService() override;

    // Replaces the data set by one in the same format (see the README); false with a reason on
    // any format error, and the previous data set stays.
    bool loadDataSet(const QByteArray &json, QString *error = nullptr);
    bool loadDataSetFile(const QString &path, QString *error = nullptr);

    // Call before listen(). False with a reason when the files cannot be read.
    bool enableTls(const QString &certPath, const QString &keyPath, QString *error = nullptr);

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, or 0 on failure.
    quint16 listen(quint16 port = 0);
    quint16 port() const;
    // "http://127.0.0.1:PORT" (https with TLS); the endpoint is url() + "/http".
    QString url() const;

    // Recording. Only the newest defaultRecordLimit requests are kept, so a long-running service
    // stays small; setRecordLimit(std::nullopt) keeps every one, a number keeps that many (the
    // older ones are dropped at once).
    static constexpr qsizetype defaultRecordLimit = 5000;
    void setRecordLimit(std::optional<qsizetype> limit);
    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requestsFor(const QString &action) const;
    void clearRequests();

    // Scripting. Faults queue per action ("*" matches every action) and are used up in order.
    void script(const QString &action, const Fault &fault);
    void clearScripts();

    // Sessions. Lifetimes in milliseconds, used for tokens issued from now on.
    void setTokenLifetimes(qint64 accessMs, qint64 refreshMs);
    // Makes every access token issued so far unknown (refresh tokens stay valid).
    void revokeAccessTokens();
    // Time source of token expiry and record times; the system clock by default.
    void setClock(std::function<qint64()> nowMs);

    // Accounts made directly, for tests. Returns the new user id, or empty when the address is
    // taken or invalid.
    QString createAccount(const QString &email, const QString &password);
    void setSuspended(const QString &email, bool suspended);
    // Test data beyond the data set: an entry in its format (false with a reason when malformed
    // or taken), and a wordbook of a user holding entries (id, added at in ms). seedWordbook
    // returns the wordbook's id, or empty for an unknown user.
    bool addEntry(const boost::json::object &entry, QString *error = nullptr);
    QString seedWordbook(const QString &userId, const std::optional<QString> &name,
                         const QList<QPair<QString, qint64>> &words);
    // The user record as "user.selfWithoutWordbookMap" sends it, or null for an unknown id.
    boost::json::value userRecord(const QString &userId) const;
    // Ids of the users known to the service, in order of creation.
    QStringList userIds() const;
    // Mails the service would have sent (password resets, exports, contact messages).
    struct Mail
    {
        QString to;
        QString subject;
        QString body;
    };
    QList<Mail> outbox() const;

    // Settings sent with the user record; "global"."entriesUpdatedAt" comes from the data set.
    void setEntriesUpdatedAt(const QString &isoTime);

    // The "ov-trace" reply header: by default the request's id is echoed, or a new one assigned.
    // An override (the empty text included) is sent instead; std::nullopt restores the default.
    void setTraceOverride(std::optional<QString> trace);

Q_SIGNALS:
    // index: where the new request stands in requests().
    void requestReceived(int index);

private:
    void handle(const RecordedRequest &request, QTcpSocket *socket);
    std::optional<Fault> takeFault(const QString &action);
    ActionResult runAction(const RecordedRequest &request, const boost::json::object &params);
    void trimRecord();

    std::unique_ptr<Dictionary> m_dictionary;
    std::unique_ptr<Accounts> m_accounts;
    std::unique_ptr<HttpFront> m_front;
    QList<RecordedRequest> m_requests;
    std::optional<qsizetype> m_recordLimit = defaultRecordLimit;
    QList<QPair<QString, Fault>> m_faults;
    std::optional<QString> m_traceOverride;
    bool m_tls = false;
    quint16 m_port = 0;
    quint64 m_requestCounter = 0;
};

} // namespace standin
