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
    // The user record held now, absent while none is; the user repository answers it.
    using UserRecordSource = std::function<std::optional<HeldUserRecord>()>;

    // Serves the installed client core, which its owner attaches it to. Throws
    // std::invalid_argument without a user record source: a sign-up would silently lose the
    // anonymous user's history.
    explicit OVAuth(UserRecordSource userRecord);
    OVAuth(const OVAuth &) = delete;
    OVAuth &operator=(const OVAuth &) = delete;

    OVAuthTokenService &tokenService() { return *m_tokenService; }
    AuthCache &cache() { return *m_cache; }

    std::optional<HeldUserRecord> heldUserRecord() const { return m_userRecord(); }

    QCoro::Task<std::optional<OVAuthState>> getAuthState();
    QCoro::Task<bool> hasExpiredAuthState();
    QCoro::Task<OVAuthState> signInAnonymously();
    QCoro::Task<void> signinEmailPassword(QString email, QString pass, Success success, Failed failed);
    QCoro::Task<void> signupEmailPassword(QString email, QString pass, Success success, Failed failed);
    QCoro::Task<void> signinSignupWithWX(boost::json::object params, Success success, Failed failed);
    QCoro::Task<void> signOut();

    ~OVAuth();

private:
    AnonymousAuthProvider &anonymousProvider();
    EmailAuthProvider &emailProvider();
    WXAuthProvider &wxProvider();

    UserRecordSource m_userRecord;
    std::unique_ptr<AuthCache> m_cache;
    std::unique_ptr<OVAuthTokenService> m_tokenService;
    std::unique_ptr<AnonymousAuthProvider> m_anonymous;
    std::unique_ptr<EmailAuthProvider> m_email;
    std::unique_ptr<WXAuthProvider> m_wx;
};
