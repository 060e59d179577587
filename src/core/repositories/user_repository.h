#pragma once
// The one holder of the signed-in user record and of the service's settings; performs the
// start-up sign-in and reports word lookups.
#include "models/me.h"
#include "services/auth/ov_auth.h"
#include "util/single_flight.h"

#include <QObject>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QCoro/QCoroTask>
#include <boost/json/object.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class Feedback;
class Word;

class UserRepository : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A `me` value, or null while no record is held.
    Q_PROPERTY(QVariant me READ meValue NOTIFY changed)
public:
    // The preference that holds the JSON text of the last fetched record.
    static inline const QString kCachedSelfKey = QStringLiteral("CACHED_SELF_KEY");
    // Run after the next frame following each successful sign-in with the service settings; the
    // word store decides there whether to load its cache files.
    using CacheCheck = std::function<void(const boost::json::object &settings)>;

    // The process-wide one, made and wired by the frame's composition root (AppRoot).
    static UserRepository &instance();

    // Signs in through `auth`, the login service its owner attached to the client core, and tells
    // the user through `feedback`. Throws std::invalid_argument without a cache check. QML gets the
    // composition root's instance (common/core_qml_types.h), never one of its own.
    UserRepository(OVAuth &auth, Feedback &feedback, CacheCheck cacheCheck, QObject *parent);

    const std::optional<Me> &me() const { return m_me; }
    // The login service the record belongs to: the one pages sign in and out with.
    OVAuth &auth() const { return m_auth; }
    // What the login service reads of the record: absent while none is held.
    std::optional<HeldUserRecord> heldUserRecord() const;
    // The reply's "settings" of the last successful fetch; empty before. "global"."entriesUpdatedAt"
    // tells the word store when the dictionary last changed.
    const boost::json::object &settings() const { return m_settings; }

    // Configures the client core, restores or creates a session and fetches the record. Fails only
    // when the fallback anonymous sign-in fails; `me` may still be none when it completes. A call
    // while one runs waits for that one.
    QCoro::Task<void> signIn();
    // Never fails: a failure shows the general network message and keeps the record.
    QCoro::Task<void> fetchSelf();
    // Reports a lookup of the entry (only its id is sent) with its origin ("SEARCH", "HISTORY",
    // "WORDPAGE-RELATED", "WORDPAGE-EXPLAIN"). Never fails; callers need not keep the task.
    QCoro::Task<void> recordWordLookup(const Word &word, const QString &from);
    QCoro::Task<void> recordWordLookup(std::optional<QString> wordId, QString from);
    // Each step awaited in turn; fails with the error of the first failing step. The record is
    // dropped, with a notification, as soon as the stored login is.
    QCoro::Task<void> signOut();

Q_SIGNALS:
    // After a cached record was loaded, a successful fetch, a successful recorded lookup, and a
    // sign-out or forced sign-out (the record dropped).
    void changed();
    // The record's user id changed (also to or from none), before the changed() of the same step:
    // whatever holds another user's data drops it here.
    void userIdChanged();

private:
    void setMe(std::optional<Me> me);
    QVariant meValue() const;
    void updateCachedSelf();
    // A cached text that is not a user record is dropped: it is only a head start, and a broken
    // copy must not cost the stored login.
    bool loadCachedSelfIfExists();
    void clearCachedSelf();
    QCoro::Task<void> signInSteps();
    QCoro::Task<void> signOutSteps();
    // fetchSelf, handing out the failure it caught (left null on success).
    QCoro::Task<void> fetchSelf(std::exception_ptr &failure);

    OVAuth &m_auth;
    Feedback &m_feedback;
    CacheCheck m_cacheCheck;
    std::optional<Me> m_me;
    boost::json::object m_settings;
    SingleFlight m_signIn;
    // Counts the forced sign-outs, so a sign-in tells one that happened while it fetched.
    quint64 m_forcedSignOuts = 0;
};
