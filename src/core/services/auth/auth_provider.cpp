/*
 * Signs a user in through the service and stores the session each reply carries. Sign-in and
 * sign-up go through interactiveLogin, which calls the service without auth through its catching
 * wrapper. A reply goes to storeLogin, which checks and reads both tokens and stores them with the
 * login type in one updateStore. It then starts the success callback without waiting for it, while
 * a failure code goes to forwardFailed. Anonymous sign-in instead posts the stored anonymous id,
 * throws on a bad reply, and returns the new state.
 */
#include "services/auth/auth_provider.h"

#include "services/network/ov_core.h"
#include "services/network/ov_exception.h"
#include "services/network/ov_request.h"
#include "services/network/service_log.h"
#include "services/ov_service.h"
#include "util/json_fields.h"
#include "util/run_detached.h"

namespace {

// The context handed to each JsonFields read of a login reply; kAnonymousReply plays the same part
// for the anonymous one.
constexpr std::string_view kLoginReply = "login reply";
constexpr std::string_view kAnonymousReply = "auth.signInAnonymously reply";

// Holds the callback while its task runs: a coroutine lambda's captures live in it.
QCoro::Task<void> callSuccess(OVAuth::Success success, boost::json::value data)
{
    // Both arguments are parameters of this coroutine, so they live in its frame until `success`
    // finishes, after storeLogin has returned.
    co_await success(std::move(data));
}

QCoro::Task<void> forwardFailed(OVAuth::Failed failed, QString code)
{
    // The failure callback may be empty; the code is then dropped.
    if (failed)
        co_await failed(std::move(code));
}

} // namespace

QCoro::Task<void> AuthProvider::setAuthType(OVAuthType type)
{
    co_await m_cache.setLoginType(type);
}

QCoro::Task<void> AuthProvider::addAnonymousUpgrade(boost::json::object &params)
{
    OVAuth &auth = *OVCore::instance().auth();
    const auto state = co_await auth.getAuthState();
    // Only an anonymous session is upgraded: no state, or any other login type, leaves `params`
    // unchanged.
    if (!state || state->authType != OVAuthType::ANONYMOUS)
        co_return;
    const auto record = auth.heldUserRecord();
    // Without a held user record neither field is added, not even the refresh token.
    if (!record)
        co_return;
    // Null when the record has no id.
    params["anonymousId"] = JsonFields::textOrNull(record->id);
    params["refreshToken"] = state->refreshToken.toStdString();
}

QCoro::Task<void> AuthProvider::storeLogin(boost::json::value data, OVAuth::Success success, OVAuth::Failed failed)
{
    const auto *object = data.if_object();
    // A non-object reply, or one lacking either token, reports RESPONSE_FORMAT_ERROR and stores
    // nothing.
    if (!object || !JsonFields::present(*object, "refresh_token")
        || !JsonFields::present(*object, "access_token")) {
        if (failed)
            co_await failed(QStringLiteral("RESPONSE_FORMAT_ERROR"));
        co_return;
    }
    // The whole reply is read before anything of it is stored: a refused one leaves the session
    // as it was.
    const QString refreshToken = JsonFields::requireText(*object, "refresh_token", kLoginReply);
    const qint64 refreshLifetime = JsonFields::requireInt(*object, "refresh_token_expires_in", kLoginReply);
    const QString accessToken = JsonFields::requireText(*object, "access_token", kLoginReply);
    const qint64 accessLifetime = JsonFields::requireInt(*object, "access_token_expires_in", kLoginReply);
    SessionWrite write;
    OVAuthTokenService::addRefreshToken(write, refreshToken, refreshLifetime);
    OVAuthTokenService::addAccessToken(write, accessToken, accessLifetime);
    // The provider's own kind, so a later getLoginType tells which provider made the session.
    write.set[AuthCache::loginTypeKey.toStdString()] = static_cast<std::int64_t>(m_kind);
    co_await m_cache.updateStore(std::move(write));
    // Not awaited: the caller's success goes on by itself.
    if (success)
        runDetached(callSuccess(success, std::move(data)), nullptr);
}

QCoro::Task<void> AuthProvider::interactiveLogin(QString action, boost::json::object params, OVAuth::Success success,
                                                 OVAuth::Failed failed, bool disableGeneralErrorMessage)
{
    // The reply handler captures `this`, so the provider must outlive the call. Only sign-up
    // passes true for disableGeneralErrorMessage.
    co_await OVService::callFunctionWithoutAuthWithTryCatch<void>(
        std::move(action), std::move(params),
        [this, success, failed](boost::json::value data) { return storeLogin(std::move(data), success, failed); },
        [failed](QString code) { return forwardFailed(failed, std::move(code)); },
        OVServiceOptions{.disableGeneralErrorMessage = disableGeneralErrorMessage});
}

QCoro::Task<OVAuthState> AnonymousAuthProvider::signInAnonymously()
{
    // The anonymous id stored by an earlier sign-in; when none is stored it is sent as null.
    const auto anonymousId = co_await m_cache.getText(AuthCache::anonymousUuidKey);
    qCDebug(lcService) << "signInAnonymously with uuid ";
    boost::json::object params;
    params["anonymousId"] = JsonFields::textOrNull(anonymousId);

    OVRequest request;
    const OVResponse reply = co_await request.postWithoutAuth(QStringLiteral("auth.signInAnonymously"), std::move(params));
    // Failures are thrown as OVException rather than reported through callbacks, so callers must
    // catch them.
    if (reply.errorCode)
        throw OVException(*reply.errorCode, reply.message());
    const auto *data = reply.data ? reply.data->if_object() : nullptr;
    if (!data || !JsonFields::present(*data, "refresh_token") || !JsonFields::present(*data, "uuid"))
        throw OVException(QStringLiteral("AUTH_FAILED"), QStringLiteral("匿名登录失败"));

    const QString uuid = JsonFields::requireText(*data, "uuid", kAnonymousReply);
    const QString refreshToken = JsonFields::requireText(*data, "refresh_token", kAnonymousReply);
    const qint64 refreshLifetime = JsonFields::requireInt(*data, "refresh_token_expires_in", kAnonymousReply);
    const auto accessToken = JsonFields::optText(*data, "access_token", kAnonymousReply);
    // The access token may be missing. When it is present its lifetime is required, otherwise an
    // optional lifetime is still read.
    const auto lifetime = accessToken
                              ? std::optional(JsonFields::requireInt(*data, "access_token_expires_in", kAnonymousReply))
                              : JsonFields::optInt(*data, "access_token_expires_in", kAnonymousReply);
    // Read whole, then stored in one step: a refused reply leaves the former session in place.
    SessionWrite write;
    write.set[AuthCache::anonymousUuidKey.toStdString()] = JsonFields::toJsonString(uuid);
    write.set[AuthCache::loginTypeKey.toStdString()] = static_cast<std::int64_t>(OVAuthType::ANONYMOUS);
    OVAuthTokenService::addRefreshToken(write, refreshToken, refreshLifetime);
    OVAuthTokenService::addAccessToken(write, accessToken, lifetime);
    co_await m_cache.updateStore(std::move(write));
    // The new refresh token goes back in the state, where addAnonymousUpgrade later reads it for
    // an upgrade.
    co_return OVAuthState{OVAuthType::ANONYMOUS, refreshToken};
}

QCoro::Task<void> EmailAuthProvider::signinEmailPassword(QString email, QString pass, OVAuth::Success success,
                                                         OVAuth::Failed failed)
{
    boost::json::object params;
    params["email"] = email.toStdString();
    params["pass"] = pass.toStdString();
    co_await interactiveLogin(QStringLiteral("auth.signinEmailPassword"), std::move(params), std::move(success),
                              std::move(failed), false);
}

QCoro::Task<void> EmailAuthProvider::signupEmailPassword(QString email, QString pass, OVAuth::Success success,
                                                         OVAuth::Failed failed)
{
    boost::json::object params;
    params["email"] = email.toStdString();
    params["pass"] = pass.toStdString();
    // Unlike sign-in, sign-up carries the anonymous session along when one is active.
    co_await addAnonymousUpgrade(params);
    co_await interactiveLogin(QStringLiteral("auth.signupEmailPassword"), std::move(params), std::move(success),
                              std::move(failed), true);
}

QCoro::Task<void> WXAuthProvider::signinSignupWithWX(boost::json::object params, OVAuth::Success success,
                                                     OVAuth::Failed failed)
{
    co_await addAnonymousUpgrade(params);
    co_await interactiveLogin(QStringLiteral("auth.signinSignupWithWX"), std::move(params), std::move(success),
                              std::move(failed), false);
}
