#pragma once
// The login providers, one per login kind, sharing the session store.
#include "services/auth/auth_cache.h"
#include "services/auth/ov_auth.h"
#include "services/auth/ov_auth_type.h"

#include <QCoro/QCoroTask>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

class OVCore;

class AuthProvider
{
public:
    AuthProvider(AuthCache &cache, OVAuthType kind) : m_cache(cache), m_kind(kind) {}
    virtual ~AuthProvider() = default;

    QCoro::Task<void> setAuthType(OVAuthType type);

protected:
    // The interactive logins: an e-mail or WeChat action without the token, whose data must hold
    // both tokens; they are stored with the provider's login kind before success runs.
    QCoro::Task<void> interactiveLogin(QString action, boost::json::object params, OVAuth::Success success,
                                       OVAuth::Failed failed, bool disableGeneralErrorMessage);
    // Adds "anonymousId" and "refreshToken" when the live session is anonymous and a user
    // record is held.
    QCoro::Task<void> addAnonymousUpgrade(boost::json::object &params);

    AuthCache &m_cache;
    OVAuthType m_kind;

private:
    QCoro::Task<void> storeLogin(boost::json::value data, OVAuth::Success success, OVAuth::Failed failed);
};

class AnonymousAuthProvider : public AuthProvider
{
public:
    explicit AnonymousAuthProvider(AuthCache &cache) : AuthProvider(cache, OVAuthType::ANONYMOUS) {}
    QCoro::Task<OVAuthState> signInAnonymously();
};

class EmailAuthProvider : public AuthProvider
{
public:
    explicit EmailAuthProvider(AuthCache &cache) : AuthProvider(cache, OVAuthType::EMAILPASS) {}
    QCoro::Task<void> signinEmailPassword(QString email, QString pass, OVAuth::Success success, OVAuth::Failed failed);
    QCoro::Task<void> signupEmailPassword(QString email, QString pass, OVAuth::Success success, OVAuth::Failed failed);
};

class WXAuthProvider : public AuthProvider
{
public:
    explicit WXAuthProvider(AuthCache &cache) : AuthProvider(cache, OVAuthType::WX) {}
    QCoro::Task<void> signinSignupWithWX(boost::json::object params, OVAuth::Success success, OVAuth::Failed failed);
};
