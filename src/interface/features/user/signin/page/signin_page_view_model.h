#pragma once
// The sign-in page: two steps (the e-mail, which the service checks, then the password with the
// terms box), sign-in or sign-up by what the check found, and WeChat where it is installed.
#include "common/widgets/inputs/email_pass_input_bloc.h"
#include "features/user/signin/bloc/signin_page_bloc.h"
#include "platform/wechat.h"
#include "services/auth/ov_auth.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class SigninPageViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(EmailPassInputBloc *input READ input CONSTANT)
    Q_PROPERTY(bool isPasswordStep READ isPasswordStep NOTIFY changed)
    Q_PROPERTY(QString lowerCasedEmail READ lowerCasedEmail NOTIFY changed)
    Q_PROPERTY(bool checkedAgreeTC READ checkedAgreeTC NOTIFY agreeTCChanged)
    Q_PROPERTY(PrimaryAction primaryAction READ primaryAction NOTIFY changed)
    Q_PROPERTY(bool hasPrimaryAction READ hasPrimaryAction NOTIFY changed)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)
    Q_PROPERTY(bool showWeChatButton READ showWeChatButton NOTIFY weChatChanged)
    Q_PROPERTY(bool weChatButtonEnabled READ weChatButtonEnabled CONSTANT)
public:
    enum class PrimaryAction { None, CheckEmail, SignIn, SignUp };
    Q_ENUM(PrimaryAction)

    static inline const QString kWeChatScope = QStringLiteral("snsapi_userinfo");
    static inline const QString kWeChatState = QStringLiteral("fxshnvvz_vqqife_msmnc");

    // The platform's WeChat layer; on desktop it is never asked whether WeChat is installed.
    explicit SigninPageViewModel(QObject *parent = nullptr);
    SigninPageViewModel(WeChat &weChat, bool desktop, bool windows, QObject *parent = nullptr);
    ~SigninPageViewModel() override;

    EmailPassInputBloc *input() const { return m_input; }
    SigninPageBloc *bloc() const { return m_bloc; }

    bool isPasswordStep() const { return m_input->showPasswordField(); }
    QString lowerCasedEmail() const { return m_input->email().toLower(); }
    bool checkedAgreeTC() const { return m_bloc->state().checkedAgreeTC; }
    PrimaryAction primaryAction() const;
    bool hasPrimaryAction() const { return primaryAction() != PrimaryAction::None; }
    QString primaryLabel() const;
    bool weChatInstalled() const { return m_weChatInstalled; }
    bool showWeChatButton() const { return m_weChatInstalled; }
    bool weChatButtonEnabled() const { return !m_windows; }

    // The primary button; does nothing while it has no action.
    Q_INVOKABLE void pressPrimary();
    Q_INVOKABLE void toggleAgreeTC();
    Q_INVOKABLE void goEditEmail();
    Q_INVOKABLE void openContract();
    Q_INVOKABLE void openPrivacy();
    Q_INVOKABLE void pressWeChat();

    QCoro::Task<void> checkEmailAndNext();
    QCoro::Task<void> signinEmailPassword();
    QCoro::Task<void> signupEmailPassword();
    QCoro::Task<void> wxSigninUpdated(WeChatAuthResponse response);

Q_SIGNALS:
    void changed();
    void agreeTCChanged();
    void weChatChanged();

private:
    using EmailPasswordCall = QCoro::Task<void> (OVAuth::*)(QString, QString, OVAuth::Success, OVAuth::Failed);
    using Refused = std::function<void(QPointer<SigninPageViewModel> self, const QString &code)>;
    // Sends the address and password through `call`; `refused` shows the refusal's text.
    QCoro::Task<void> submitEmailPassword(EmailPasswordCall call, Refused refused, QString doneText, int toastMs);
    QCoro::Task<void> learnWeChatInstalled();
    void onWeChatResponse(const WeChatAuthResponse &response);
    // Leaves the page (when it is still the one on top), then refreshes the user record.
    static QCoro::Task<void> finishSignin(int page);

    EmailPassInputBloc *m_input;
    SigninPageBloc *m_bloc;
    QPointer<WeChat> m_weChat;
    bool m_desktop;
    bool m_windows;
    bool m_weChatInstalled = false;
};
