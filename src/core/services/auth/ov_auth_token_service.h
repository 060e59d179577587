#pragma once
// Supplies a valid access token, refreshing it one refresh at a time.
#include "util/single_flight.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class OVCore;
class AuthCache;
struct SessionWrite;

class OVAuthTokenService
{
public:
    // Serves the installed client core (OVCore::instance()).
    explicit OVAuthTokenService(AuthCache &cache) : m_cache(cache) {}

    QCoro::Task<QString> getAccessToken();
    // Single flight: callers arriving while a refresh runs wait for the same one. A refresh that
    // fails with an answer of the service (or finds no refresh token) runs the forced sign-out
    // once, then every waiting caller receives the refresh's failure (or the forced sign-out's
    // own failure). A transient failure (isTransientFailure) keeps the session: the callers fail
    // and the next call refreshes again.
    QCoro::Task<void> refreshAccessToken();

    // Store a token with its expiry now plus lifetime (milliseconds, local clock). An absent
    // access token is stored as null, with an expiry only when a lifetime is given.
    QCoro::Task<void> setAccessToken(std::optional<QString> token, std::optional<qint64> lifetimeMs);
    QCoro::Task<void> setRefreshToken(QString token, qint64 lifetimeMs);
    // The same, added to a write that stores a whole reply at once.
    static void addAccessToken(SessionWrite &write, std::optional<QString> token, std::optional<qint64> lifetimeMs);
    static void addRefreshToken(SessionWrite &write, const QString &token, qint64 lifetimeMs);

    // A lifetime from a reply is held to 0 .. maxLifetimeMs, so that its expiry stays a time the
    // clock can reach (a negative one has expired already).
    static constexpr qint64 maxLifetimeMs = 10LL * 366 * 24 * 3600 * 1000;
    static qint64 expiryAfter(qint64 lifetimeMs);

    bool isRefreshing() const { return m_refresh.running(); }

    AuthCache &cache() const { return m_cache; }

private:
    // One refresh, ending the session after a failure that says so.
    QCoro::Task<void> refreshOrSignOut();
    QCoro::Task<void> refreshOnce();

    AuthCache &m_cache;
    SingleFlight m_refresh;
};
