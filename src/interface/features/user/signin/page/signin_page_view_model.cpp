/*
 * Backs the two-step sign-in page. The e-mail step asks the service whether the address has an
 * account, and the password step then signs in or signs up by that answer once the terms box is
 * ticked; WeChat sign-in runs beside it. Both blocs feed the page through the changed and
 * agreeTCChanged signals. Every request marks the page bloc loading, which empties the primary
 * action and blocks going back to the e-mail. Each coroutine is started detached and, after its
 * await, reaches the view model only through a QPointer check; a successful sign-in then leaves
 * the page and refreshes the user record.
 */
#include "features/user/signin/page/signin_page_view_model.h"

#include "common/overlay/toast_layer.h"
#include "features/user/forgot_pass/forgot_pass_route.h"
#include "features/user/static_pages.h"
#include "i18n/s.h"
#include "platform/frame_scheduler.h"
#include "platform/platform_services.h"
#include "repositories/user_repository.h"
#include "routers/navigator.h"
#include "services/auth/ov_auth.h"
#include "services/ov_service.h"
#include "util/device.h"
#include "util/json_fields.h"
#include "util/run_detached.h"

#include <QDebug>

namespace {

// Toast durations in milliseconds. Sign-in, WeChat and sign-in refusal texts use the first,
// sign-up texts the second.
constexpr int kSigninToastMs = 4000;
constexpr int kSignupToastMs = 3000;

// The authentication service held by the user repository singleton; every request goes through it,
// so the view model keeps no reference to it.
OVAuth &auth()
{
    return UserRepository::instance().auth();
}

// Takes the WeChat layer by reference, so pressWeChat checks the pointer first. The result is only
// logged; the answer itself comes later through WeChat::authResponse.
QCoro::Task<void> sendWeChatAuth(WeChat &weChat)
{
    QCoro::Task<bool> send =
        weChat.sendAuth(SigninPageViewModel::kWeChatScope, SigninPageViewModel::kWeChatState);
    const bool sent = co_await std::move(send);
    qDebug() << "WeChat authorisation request sent:" << sent;
}

// Maps a refusal code to its text: one text for a wrong address or password, one for a suspended
// account, and the generic retry text for any other code, the empty one included.
QString signinFailureText(const QString &code)
{
    if (code == u"INVALID_USER_PASS")
        return S::current().email_or_password_invalid();
    if (code == u"INVALID_USER")
        return S::current().account_suspended_please_contact_support();
    return S::current().something_went_wrong_please_try_again();
}

// Closes every toast, the loading one included; each reply path calls it before showing its own
// text.
void closeEverything()
{
    ToastLayer::instance().closeAll();
}

} // namespace

// Takes the platform's WeChat layer and the device flags; the second constructor lets them be
// passed in directly.
SigninPageViewModel::SigninPageViewModel(QObject *parent)
    : SigninPageViewModel(PlatformServices::weChat(), Device::isDesktop(), Device::isWindows(), parent)
{}

SigninPageViewModel::SigninPageViewModel(WeChat &weChat, bool desktop, bool windows, QObject *parent)
    : QObject(parent),
      m_input(new EmailPassInputBloc(this)),
      m_bloc(new SigninPageBloc(this)),
      m_weChat(&weChat),
      m_desktop(desktop),
      m_windows(windows)
{
    // Input changes re-read everything bound to changed, such as the primary action and its label.
    connect(m_input, &StateHolderBase::stateChanged, this, &SigninPageViewModel::changed);
    connect(m_input, &EmailPassInputBloc::forgotPasswordAsked, this, &ForgotPassRoute::open);
    // The forgot-password link follows the check's answer. For example, emailExists false after
    // the check hides the link on the password step.
    connect(m_bloc, &StateHolderBase::stateChanged, this, [this] {
        m_input->setShowForgotPassword(m_bloc->state().emailExists);
        Q_EMIT changed();
    });
    // Any page bloc change emits agreeTCChanged, not only a change of the box.
    connect(m_bloc, &StateHolderBase::stateChanged, this, &SigninPageViewModel::agreeTCChanged);
    connect(m_weChat, &WeChat::authResponse, this, &SigninPageViewModel::onWeChatResponse);
    // The WeChat query waits for the first frame; the QPointer covers a view model destroyed
    // before that frame comes.
    FrameScheduler::instance().afterNextFrame([self = QPointer(this)] {
        if (self)
            runDetached(self->learnWeChatInstalled(), self.data());
    });
}

// Both blocs are children of this object and are deleted with it; they are closed before that
// happens.
SigninPageViewModel::~SigninPageViewModel()
{
    m_input->close();
    m_bloc->close();
}

// Trace: while loading, None. On the e-mail step, CheckEmail when the address is valid, else None.
// On the password step, a ticked box and a valid password give SignIn if the address has an
// account, else SignUp. An unticked box gives None even with a valid password.
SigninPageViewModel::PrimaryAction SigninPageViewModel::primaryAction() const
{
    const SigninPageState &page = m_bloc->state();
    if (page.status == SigninPageStateStatus::loading)
        return PrimaryAction::None;
    const EmailPassInputState &input = m_input->state();
    if (input.status == InputState::showEmailInput)
        return input.isEmailValid() ? PrimaryAction::CheckEmail : PrimaryAction::None;
    if (page.checkedAgreeTC && input.isPasswordValid())
        return page.emailExists ? PrimaryAction::SignIn : PrimaryAction::SignUp;
    return PrimaryAction::None;
}

// The label does not follow the action. During loading, or with an invalid password, it still
// reads continue, sign in or sign up by step.
QString SigninPageViewModel::primaryLabel() const
{
    if (!isPasswordStep())
        return S::current().button_continue();
    return m_bloc->state().emailExists ? S::current().signin() : S::current().signup();
}

// Each case starts its coroutine without awaiting it and returns at once; None, the value during
// loading, does nothing.
void SigninPageViewModel::pressPrimary()
{
    switch (primaryAction()) {
    case PrimaryAction::None:
        return;
    case PrimaryAction::CheckEmail:
        runDetached(checkEmailAndNext(), this);
        return;
    case PrimaryAction::SignIn:
        runDetached(signinEmailPassword(), this);
        return;
    case PrimaryAction::SignUp:
        runDetached(signupEmailPassword(), this);
        return;
    }
}

void SigninPageViewModel::toggleAgreeTC()
{
    m_bloc->toggleAgreeTC();
}

void SigninPageViewModel::goEditEmail()
{
    // Not under a running request, which sends the address shown.
    if (m_bloc->state().status != SigninPageStateStatus::loading)
        m_input->goEditEmail();
}

void SigninPageViewModel::openContract()
{
    StaticPages::showContract();
}

void SigninPageViewModel::openPrivacy()
{
    StaticPages::showPrivacy();
}

// Nothing happens without a WeChat layer, or on Windows, where the button is disabled.
void SigninPageViewModel::pressWeChat()
{
    if (!m_weChat || !weChatButtonEnabled())
        return;
    runDetached(sendWeChatAuth(*m_weChat), this);
}

// On desktop, or without a WeChat layer, nothing is asked and installed stays false. The QPointer
// is checked after the await because the view model may be destroyed meanwhile. weChatChanged
// fires only when the value actually changes.
QCoro::Task<void> SigninPageViewModel::learnWeChatInstalled()
{
    QPointer self(this);
    bool installed = false;
    if (!m_desktop && m_weChat) {
        QCoro::Task<bool> query = m_weChat->isInstalled();
        const bool answer = co_await std::move(query);
        installed = answer;
    }
    if (!self)
        co_return;
    if (installed != m_weChatInstalled) {
        m_weChatInstalled = installed;
        Q_EMIT weChatChanged();
    }
}

// Only responses carrying kWeChatState, the state that sendWeChatAuth sent, start a sign-in; any
// other response is logged and dropped.
void SigninPageViewModel::onWeChatResponse(const WeChatAuthResponse &response)
{
    qDebug() << "WeChat response, error code" << response.errCode;
    if (response.state != kWeChatState)
        return;
    runDetached(wxSigninUpdated(response), this);
}

QCoro::Task<void> SigninPageViewModel::checkEmailAndNext()
{
    // The callbacks reach the guard through a plain pointer: the service layer copies them.
    QPointer self(this);
    // The loading toast and state come first, so the primary action is None and the e-mail cannot
    // be edited while the check runs. The address is taken at this point, and the reply is later
    // compared with it.
    ToastLayer::instance().showLoading();
    m_bloc->setLoading();
    const QString asked = m_input->email();
    boost::json::object params{{"email", asked.toStdString()}};
    const auto onData = [guard = &self, asked = &asked](const boost::json::value &data) {
        closeEverything();
        // A reply without a boolean "exists" fails like any broken reply: the network message.
        const bool exists = data.as_object().at("exists").as_bool();
        // The answer is about the address that was asked for, not one typed since.
        if (!*guard || (*guard)->m_input->email() != *asked)
            return;
        // An existing account leads to sign-in, none leads to sign-up. Either way the password
        // step opens empty and focused.
        if (exists)
            (*guard)->m_bloc->setEmailExists();
        else
            (*guard)->m_bloc->setEmailNotExist();
        (*guard)->m_input->switchToPasswordView();
        (*guard)->m_input->clearPassword();
        (*guard)->m_input->focusPassword();
    };
    // Awaited from a local: g++ 12 mishandles temporaries inside a co_await expression.
    QCoro::Task<void> call = OVService::callFunctionWithoutAuthWithTryCatch(QStringLiteral("auth.checkEmail"),
                                                                             std::move(params), onData);
    co_await std::move(call);
    // Loading ends after the call whatever the reply, as long as the view model still exists.
    if (self)
        m_bloc->setNotLoading();
}

// A sign-in refusal shows the text mapped from its code; the view model pointer is not needed for
// that.
QCoro::Task<void> SigninPageViewModel::signinEmailPassword()
{
    const auto refused = [](QPointer<SigninPageViewModel>, const QString &code) {
        ToastLayer::instance().showText(signinFailureText(code), kSigninToastMs);
    };
    QCoro::Task<void> run =
        submitEmailPassword(&OVAuth::signinEmailPassword, refused, S::current().signed_in(), kSigninToastMs);
    co_await std::move(run);
}

QCoro::Task<void> SigninPageViewModel::signupEmailPassword()
{
    // Either taken-address code sends the user back to the e-mail step, if the view model still
    // exists, and shows the taken text. Any other code shows the generic text.
    const auto refused = [](QPointer<SigninPageViewModel> self, const QString &code) {
        if (code == u"EMAIL_TAKEN" || code == u"EMAIL_TOKEN") {
            if (self)
                self->m_input->goEditEmail();
            ToastLayer::instance().showText(S::current().email_taken_please_again(), kSignupToastMs);
        } else {
            ToastLayer::instance().showText(S::current().something_went_wrong_please_try_again(), kSignupToastMs);
        }
    };
    QCoro::Task<void> run =
        submitEmailPassword(&OVAuth::signupEmailPassword, refused, S::current().signed_up(), kSignupToastMs);
    co_await std::move(run);
}

// The page id is read before the request, so finishSignin leaves the sign-in page even if another
// page was pushed since. onSuccess only raises a flag; the toast, the loading state and navigation
// come after the await. onFailure clears loading, closes the toasts and hands the code to refused.
QCoro::Task<void> SigninPageViewModel::submitEmailPassword(EmailPasswordCall call, Refused refused, QString doneText,
                                                           int toastMs)
{
    QPointer self(this);
    const int page = NavigatorUtils::currentPageId();
    m_bloc->setLoading();
    ToastLayer::instance().showLoading();
    bool succeeded = false;
    const auto onSuccess = [&succeeded](const boost::json::value &) { succeeded = true; };
    const auto onFailure = [guard = &self, &refused](const QString &code) {
        if (*guard)
            (*guard)->m_bloc->setNotLoading();
        closeEverything();
        refused(*guard, code);
    };
    // The address and password are read from the input state when the call is made; call picks
    // sign-in or sign-up on the shared OVAuth.
    QCoro::Task<void> request =
        (auth().*call)(m_input->state().email, m_input->state().password, onSuccess, onFailure);
    co_await std::move(request);
    if (!succeeded)
        co_return;
    // After the await, only members behind the self check and the static finishSignin are used, so
    // the sign-in still completes if the view model is gone.
    closeEverything();
    ToastLayer::instance().showText(doneText, toastMs);
    if (self)
        m_bloc->setNotLoading();
    QCoro::Task<void> finish = finishSignin(page);
    co_await std::move(finish);
}

// Touches no member of the view model, and finishSignin is static, so no guard is needed; the
// sign-in completes even if the page is gone.
QCoro::Task<void> SigninPageViewModel::wxSigninUpdated(WeChatAuthResponse response)
{
    const int page = NavigatorUtils::currentPageId();
    ToastLayer::instance().showLoading();
    // Any nonzero WeChat error code ends the attempt with the incomplete text, and the service is
    // never called.
    if (response.errCode != 0) {
        closeEverything();
        ToastLayer::instance().showText(S::current().signin_incompleted(), kSigninToastMs);
        co_return;
    }
    ToastLayer::instance().showText(S::current().loading(), 0);
    // The code, language and country from WeChat each pass through textOrNull before they go to
    // the service.
    boost::json::object params{{"code", JsonFields::textOrNull(response.code)},
                               {"lang", JsonFields::textOrNull(response.lang)},
                               {"country", JsonFields::textOrNull(response.country)}};
    bool succeeded = false;
    const auto onSuccess = [&succeeded](const boost::json::value &) { succeeded = true; };
    const auto onFailure = [](const QString &code) {
        closeEverything();
        ToastLayer::instance().showText(signinFailureText(code), kSigninToastMs);
    };
    QCoro::Task<void> call = auth().signinSignupWithWX(std::move(params), onSuccess, onFailure);
    co_await std::move(call);
    if (!succeeded)
        co_return;
    closeEverything();
    ToastLayer::instance().showText(S::current().signed_in(), kSigninToastMs);
    QCoro::Task<void> finish = finishSignin(page);
    co_await std::move(finish);
}

QCoro::Task<void> SigninPageViewModel::finishSignin(int page)
{
    NavigatorUtils::goBackFrom(page);
    QCoro::Task<void> fetch = UserRepository::instance().fetchSelf();
    co_await std::move(fetch);
}
