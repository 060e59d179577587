/*
 * Declares the login service singleton. It owns the auth cache, the token service and one provider
 * for each login kind, and it asks the user repository for the held user record through a hook.
 * The e-mail and WeChat calls take success and failure callbacks and return no value.
 */
#pragma once
// The login service: session state, anonymous, e-mail and WeChat logins, sign-out.
#include "services/auth/auth_cache.h"
#include "services/auth/ov_auth_token_service.h"
#include "services/auth/ov_auth_type.h"
#include "services/ov_callback.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <functional>
#include <memory>
#include <optional>

class AnonymousAuthProvider;
class EmailAuthProvider;
class WXAuthProvider;

// What the login service needs to know of the signed-in user record.
struct HeldUserRecord
{
    std::optional<QString> id;
};

class OVAuth
{
public:
    using Success = OVCallback<void, boost::json::value>;
    using Failed = OVCallback<void, QString>;
    // Absent while no user record is held. Set by the user repository.
    using UserRecordHook = std::function<std::optional<HeldUserRecord>()>;

    static OVAuth &instance();
    static void resetForTesting();

    OVAuthTokenService &tokenService() { return *m_tokenService; }
    AuthCache &cache() { return *m_cache; }

    void setUserRecordHook(UserRecordHook hook) { m_userRecord = std::move(hook); }
    std::optional<HeldUserRecord> heldUserRecord() const;

    QCoro::Task<std::optional<OVAuthState>> getAuthState();
    QCoro::Task<bool> hasExpiredAuthState();
    QCoro::Task<OVAuthState> signInAnonymously();
    QCoro::Task<void> signinEmailPassword(QString email, QString pass, Success success, Failed failed);
    QCoro::Task<void> signupEmailPassword(QString email, QString pass, Success success, Failed failed);
    QCoro::Task<void> signinSignupWithWX(boost::json::object params, Success success, Failed failed);
    QCoro::Task<void> signOut();

    // Declared out of line so that the providers, known here only by forward declaration, are
    // complete types where their unique_ptrs are destroyed.
    ~OVAuth();

private:
    OVAuth();
    AnonymousAuthProvider &anonymousProvider();
    EmailAuthProvider &emailProvider();
    WXAuthProvider &wxProvider();

    // Members are destroyed in reverse order of declaration, so the hook and the providers go
    // before the token service and the cache.
    std::unique_ptr<AuthCache> m_cache;
    std::unique_ptr<OVAuthTokenService> m_tokenService;
    std::unique_ptr<AnonymousAuthProvider> m_anonymous;
    std::unique_ptr<EmailAuthProvider> m_email;
    std::unique_ptr<WXAuthProvider> m_wx;
    UserRecordHook m_userRecord;
};
