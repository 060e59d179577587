#pragma once

// Users, their sessions, lookups and wordbooks, kept in memory.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <functional>
#include <optional>

namespace standin {

class Dictionary;

struct ActionResult
{
    boost::json::value data;   // null on failure
    QString errorCode;         // empty on success
    QString errorMessage;

    static ActionResult ok(boost::json::value data) { return {std::move(data), {}, {}}; }
    static ActionResult fail(const QString &code, const QString &message = {}) { return {nullptr, code, message}; }
};

class Accounts
{
public:
    // At most this many ids go into one wordbook or entry call.
    static constexpr int maxIdsPerCall = 800;

    explicit Accounts(const Dictionary *dictionary);
    void setDictionary(const Dictionary *dictionary) { m_dictionary = dictionary; }

    // Runs an "auth." action (no token) or a "user." action (for the user of the bearer token).
    // std::nullopt when the action is not one of them.
    std::optional<ActionResult> run(const QString &action, const boost::json::object &params,
                                    const std::optional<QString> &bearer);
    // The user of a live access token, or empty.
    QString userForAccessToken(const QString &token) const;
    void recordLookup(const QString &userId, const QString &entryId, const QString &from);

    void setTokenLifetimes(qint64 accessMs, qint64 refreshMs);
    void revokeAccessTokens();
    void setClock(std::function<qint64()> nowMs) { m_now = std::move(nowMs); }
    qint64 now() const { return m_now(); }

    QString createEmailAccount(const QString &email, const QString &password);
    void setSuspended(const QString &email, bool suspended);
    boost::json::value userRecord(const QString &userId) const;
    QStringList userIds() const { return m_order; }
    // A wordbook made directly for a user, holding the given entries (id, added at, in ms) without
    // checking them against the dictionary. Returns its id, or empty for an unknown user.
    QString seedWordbook(const QString &userId, const std::optional<QString> &name,
                         const QList<QPair<QString, qint64>> &words);

    struct Mail
    {
        QString to;
        QString subject;
        QString body;
    };
    const QList<Mail> &outbox() const { return m_outbox; }

    static bool isValidEmail(const QString &email);
    static bool isValidPassword(const QString &password);

private:
    struct Wordbook
    {
        QString id;
        std::optional<QString> name;   // none for the default wordbook
        qint64 createdAt = 0;
        qint64 updatedAt = 0;
        QList<QPair<QString, qint64>> words;   // entry id, added at; in order of adding
    };
    struct Lookup
    {
        QString entryId;
        QString from;
        qint64 at = 0;
    };
    struct User
    {
        QString id;
        bool anonymous = true;
        bool suspended = false;
        QString email;
        QByteArray salt;
        QByteArray passwordHash;
        QString wxOpenId;
        QString wxNickname;
        QList<Lookup> lookups;   // newest first
        QList<Wordbook> wordbooks;
    };
    struct Token
    {
        QString userId;
        qint64 expiresAt = 0;
    };

    User &newUser(bool anonymous);
    boost::json::object issueTokens(const QString &userId);
    boost::json::object meJson(const User &user) const;
    boost::json::object wordbookJson(const Wordbook &wb, bool withWordMap = true) const;
    boost::json::array wordbooksJson(const User &user, bool withWordMap = true) const;
    Wordbook *findWordbook(User &user, const QString &id);
    User *userByEmail(const QString &email);
    User *userByWx(const QString &openId);
    // The anonymous user proven by an id and a live refresh token of that user, or null.
    User *provenAnonymous(const boost::json::object &params);
    void setPassword(User &user, const QString &password);
    bool checkPassword(const User &user, const QString &password) const;
    void deleteUser(const QString &userId);
    QString newId(const char *prefix);

    ActionResult authAction(const QString &action, const boost::json::object &params);
    ActionResult userAction(User &user, const QString &action, const boost::json::object &params);
    ActionResult wordbookAction(User &user, const QString &action, const boost::json::object &params);

    const Dictionary *m_dictionary;
    QHash<QString, User> m_users;
    QStringList m_order;
    QHash<QString, Token> m_accessTokens;
    QHash<QString, Token> m_refreshTokens;
    QList<Mail> m_outbox;
    qint64 m_accessLifetime = 2 * 60 * 60 * 1000LL;
    qint64 m_refreshLifetime = 30 * 24 * 60 * 60 * 1000LL;
    std::function<qint64()> m_now;
};

} // namespace standin
