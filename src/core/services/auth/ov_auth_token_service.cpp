/*
 * Hands out the stored access token and refreshes it through a single-flight guard, so concurrent
 * callers share one refresh. refreshOrSignOut wraps one refreshOnce and forces a sign-out when the
 * failure is not transient. refreshOnce removes the stored access token, posts the refresh token
 * without authorisation and stores whatever tokens the reply carries in one write. The setters and
 * the refresh both build SessionWrite batches through addAccessToken and addRefreshToken, with
 * expiries from expiryAfter.
 */
#include "services/auth/ov_auth_token_service.h"

#include "platform/clock.h"
#include "services/auth/auth_cache.h"
#include "services/network/ov_core.h"
#include "services/network/ov_exception.h"
#include "services/network/ov_request.h"
#include "services/network/service_errors.h"
#include "services/network/service_log.h"
#include "util/json_fields.h"

#include <algorithm>

QCoro::Task<QString> OVAuthTokenService::getAccessToken()
{
    // Waits for any refresh in progress, so the token is not read while refreshOnce has just
    // removed it.
    co_await m_refresh.join();
    const auto token = co_await m_cache.getText(AuthCache::accessTokenKey);
    const auto expiry = co_await m_cache.getInteger(AuthCache::accessTokenExpireKey);
    // The token counts only with both a token and an expiry, and only strictly before that expiry.
    // A token with no stored expiry always leads to a refresh.
    if (token && expiry && Clock::nowMs() < *expiry)
        co_return *token;
    co_await refreshAccessToken();
    qCDebug(lcService) << "refreshed access token";
    const auto refreshed = co_await m_cache.getText(AuthCache::accessTokenKey);
    // A refresh can succeed without storing an access token, for example when the reply has no
    // data or no access_token, so the token is checked again here.
    if (!refreshed)
        throw SessionError(QStringLiteral("no access token after the refresh"));
    co_return *refreshed;
}

QCoro::Task<void> OVAuthTokenService::refreshAccessToken()
{
    // Only the first caller's lambda runs. Callers that arrive later wait on that same run.
    co_await m_refresh.run([this] { return refreshOrSignOut(); });
}

QCoro::Task<void> OVAuthTokenService::refreshOrSignOut()
{
    // The failure is captured rather than handled in the catch block, because C++ does not allow
    // co_await inside a handler.
    std::exception_ptr failure;
    try {
        co_await refreshOnce();
    } catch (...) {
        failure = std::current_exception();
    }
    // Only an answer of the service ends the session: one that could not be reached or read keeps
    // it, and the next call refreshes again. Once per failed refresh, however many callers wait.
    if (failure && !isTransientFailure(failure)) {
        try {
            co_await OVCore::instance().forceSignOut();
        } catch (...) {
            // A failing sign-out replaces the refresh failure as the error the callers receive.
            failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> OVAuthTokenService::refreshOnce()
{
    qCDebug(lcService) << "Refreshing token";
    // Both keys are removed before the request. If the refresh then fails or stores nothing, the
    // next getAccessToken finds no token and refreshes again.
    co_await m_cache.removeStore(AuthCache::accessTokenKey);
    co_await m_cache.removeStore(AuthCache::accessTokenExpireKey);
    const auto refreshToken = co_await m_cache.getText(AuthCache::refreshTokenKey);
    if (!refreshToken || refreshToken->isEmpty())
        throw OVException(QStringLiteral("NOT_LOGIN"), QStringLiteral("未登录CLoudBase"));

    boost::json::object params;
    params["refreshToken"] = refreshToken->toStdString();
    const auto loginType = co_await m_cache.getLoginType();
    // The anonymous id is sent only for anonymous logins. textOrNull sends null when no id is
    // stored.
    if (loginType == OVAuthType::ANONYMOUS) {
        const auto anonymousId = co_await m_cache.getText(AuthCache::anonymousUuidKey);
        params["anonymousId"] = JsonFields::textOrNull(anonymousId);
    }

    OVRequest request;
    const OVResponse reply = co_await request.postWithoutAuth(QStringLiteral("auth.refreshToken"), std::move(params));
    // A reply that carries an error code fails with that code and the reply's message.
    if (reply.errorCode)
        throw OVException(*reply.errorCode, reply.message());
    // A reply without data counts as success, but the access token removed above stays removed.
    if (!reply.data)
        co_return;
    constexpr std::string_view record = "auth.refreshToken reply";
    const auto &data = JsonFields::requireObject(*reply.data, record);
    // The whole reply is read before anything of it is stored.
    SessionWrite write;
    // Each token is optional, but a token that comes without its lifetime fails the read. Because
    // the write happens only afterwards, such a reply stores nothing.
    if (const auto token = JsonFields::optText(data, "access_token", record))
        addAccessToken(write, *token, JsonFields::requireInt(data, "access_token_expires_in", record));
    if (const auto token = JsonFields::optText(data, "refresh_token", record))
        addRefreshToken(write, *token, JsonFields::requireInt(data, "refresh_token_expires_in", record));
    // When neither token came back, no write is made.
    if (!write.set.empty())
        co_await m_cache.updateStore(std::move(write));
}

qint64 OVAuthTokenService::expiryAfter(qint64 lifetimeMs)
{
    // The lifetime is clamped before it is added to now. A lifetime of -5 gives now, 7200000 gives
    // now plus two hours, and anything above maxLifetimeMs is held to that maximum.
    return Clock::nowMs() + std::clamp<qint64>(lifetimeMs, 0, maxLifetimeMs);
}

void OVAuthTokenService::addAccessToken(SessionWrite &write, std::optional<QString> token,
                                        std::optional<qint64> lifetimeMs)
{
    // Without a lifetime only the erasure of the expiry is listed. The token is then stored with
    // no expiry, which getAccessToken treats as unusable.
    write.erase << AuthCache::accessTokenExpireKey;
    if (lifetimeMs)
        write.set[AuthCache::accessTokenExpireKey.toStdString()] = expiryAfter(*lifetimeMs);
    // An absent token is stored as JSON null, not left out.
    write.set[AuthCache::accessTokenKey.toStdString()] = JsonFields::textOrNull(token);
}

void OVAuthTokenService::addRefreshToken(SessionWrite &write, const QString &token, qint64 lifetimeMs)
{
    // A refresh token is always stored together with an expiry.
    write.set[AuthCache::refreshTokenKey.toStdString()] = JsonFields::toJsonString(token);
    write.set[AuthCache::refreshTokenExpireKey.toStdString()] = expiryAfter(lifetimeMs);
}

QCoro::Task<void> OVAuthTokenService::setAccessToken(std::optional<QString> token, std::optional<qint64> lifetimeMs)
{
    SessionWrite write;
    // Token and expiry go into one write, so they are stored together.
    addAccessToken(write, std::move(token), lifetimeMs);
    co_await m_cache.updateStore(std::move(write));
}

QCoro::Task<void> OVAuthTokenService::setRefreshToken(QString token, qint64 lifetimeMs)
{
    SessionWrite write;
    addRefreshToken(write, token, lifetimeMs);
    co_await m_cache.updateStore(std::move(write));
}
