/*
 * Owns the session cache and the token service over it, and builds each login provider on first
 * use over that same cache, so that every login writes to one session store. Session state is read
 * from the stored refresh token and its expiry: getAuthState reports a live session,
 * hasExpiredAuthState one whose refresh token has run out, and signOut clears the store only while
 * a session is live. The public login calls pass their arguments on to the matching provider.
 */
#include "services/auth/ov_auth.h"

#include "platform/clock.h"
#include "services/auth/auth_provider.h"
#include "services/network/ov_core.h"
#include "services/network/service_log.h"

#include <stdexcept>

// The token service keeps a reference to *m_cache, so the cache must be built first. The header
// declares m_cache before m_tokenService, which makes the members initialise in that order.
OVAuth::OVAuth(UserRecordSource userRecord)
    : m_userRecord(std::move(userRecord)), m_cache(std::make_unique<AuthCache>()),
      m_tokenService(std::make_unique<OVAuthTokenService>(*m_cache))
{
    // Checked after the members are built, so a throw here destroys the cache and the token
    // service again.
    if (!m_userRecord)
        throw std::invalid_argument("OVAuth needs a user record source");
}

OVAuth::~OVAuth() = default;

AnonymousAuthProvider &OVAuth::anonymousProvider()
{
    // Each provider is built on first use and kept for the life of OVAuth, so later calls return
    // the same object.
    if (!m_anonymous)
        m_anonymous = std::make_unique<AnonymousAuthProvider>(*m_cache);
    return *m_anonymous;
}

EmailAuthProvider &OVAuth::emailProvider()
{
    if (!m_email)
        m_email = std::make_unique<EmailAuthProvider>(*m_cache);
    return *m_email;
}

WXAuthProvider &OVAuth::wxProvider()
{
    if (!m_wx)
        m_wx = std::make_unique<WXAuthProvider>(*m_cache);
    return *m_wx;
}

QCoro::Task<std::optional<OVAuthState>> OVAuth::getAuthState()
{
    const auto refreshToken = co_await m_cache->getText(AuthCache::refreshTokenKey);
    const auto expiry = co_await m_cache->getInteger(AuthCache::refreshTokenExpireKey);
    // A session is live only while now is strictly before the expiry. For example, with an expiry
    // of 1000 and now at 1000 this returns nullopt. The login type is read only once the token
    // check has passed.
    if (!refreshToken || refreshToken->isEmpty() || !expiry || Clock::nowMs() >= *expiry)
        co_return std::nullopt;
    // Awaited into locals: g++ 12 destroys temporaries of a co_await inside a condition or a
    // braced initialiser twice.
    const auto type = co_await m_cache->getLoginType();
    co_return OVAuthState{type, *refreshToken};
}

QCoro::Task<bool> OVAuth::hasExpiredAuthState()
{
    const auto refreshToken = co_await m_cache->getText(AuthCache::refreshTokenKey);
    const auto expiry = co_await m_cache->getInteger(AuthCache::refreshTokenExpireKey);
    // Not the exact opposite of getAuthState. At now == expiry, getAuthState already gives nullopt
    // while this still gives false, and a missing token or expiry gives false here as well.
    co_return refreshToken && !refreshToken->isEmpty() && expiry && *expiry < Clock::nowMs();
}

QCoro::Task<void> OVAuth::signOut()
{
    // An absent or expired session leaves the store untouched.
    const auto state = co_await getAuthState();
    if (state)
        co_await m_cache->removeAllStore();
}

QCoro::Task<OVAuthState> OVAuth::signInAnonymously()
{
    qCDebug(lcService) << "Trying to signInAnonymously";
    co_return co_await anonymousProvider().signInAnonymously();
}

QCoro::Task<void> OVAuth::signinEmailPassword(QString email, QString pass, Success success, Failed failed)
{
    // The arguments are moved into the provider, which holds them from then on.
    co_await emailProvider().signinEmailPassword(std::move(email), std::move(pass), std::move(success),
                                                 std::move(failed));
}

QCoro::Task<void> OVAuth::signupEmailPassword(QString email, QString pass, Success success, Failed failed)
{
    co_await emailProvider().signupEmailPassword(std::move(email), std::move(pass), std::move(success),
                                                 std::move(failed));
}

QCoro::Task<void> OVAuth::signinSignupWithWX(boost::json::object params, Success success, Failed failed)
{
    co_await wxProvider().signinSignupWithWX(std::move(params), std::move(success), std::move(failed));
}
