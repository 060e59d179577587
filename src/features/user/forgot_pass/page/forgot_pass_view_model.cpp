/*
 * Holds the forgot-password form's email and sends it to the service function "auth.forgotPass"
 * without authentication. While the request runs, a loading toast is shown and the sending flag is
 * set. The reply and failure callbacks close the toast, clear the flag if the view model still
 * exists, and show the outcome. Both callbacks reach the view model through a pointer to a
 * QPointer that lives in this coroutine's frame.
 */
#include "features/user/forgot_pass/page/forgot_pass_view_model.h"

#include "common/overlay/toast_layer.h"
#include "i18n/s.h"
#include "services/ov_service.h"

#include <QPointer>

// An absent email starts the field empty while m_email itself stays absent.
ForgotPassViewModel::ForgotPassViewModel(const std::optional<QString> &email, QObject *parent)
    : EmailFormViewModel(email.value_or(QString()), parent),
      m_email(email),
      m_hintText(S::current().we_will_send_password_reset_email_to_registered_email())
{}

void ForgotPassViewModel::setEmail(const QString &email)
{
    // Setting the same email again changes nothing and emits no signal. An absent m_email never
    // equals a text, not even "".
    if (m_email == email)
        return;
    m_email = email;
    emailController()->setText(email);
    // The controller's text is updated before validation, so the validation sees the new email.
    validateEmail();
    Q_EMIT emailChanged();
}

QCoro::Task<void> ForgotPassViewModel::sendEmail()
{
    // Turns null if the view model is destroyed while the call is under way. The callbacks point
    // at it, and it lives until the co_await below ends.
    QPointer<ForgotPassViewModel> self(this);
    setSending(true);
    ToastLayer::instance().showLoading();
    boost::json::object params{{"email", emailController()->text().toStdString()}};
    // Plain pointers only in the callbacks: the service layer copies them.
    const auto onData = [guard = &self](const boost::json::value &data) {
        ToastLayer::instance().closeAll();
        // The outcome toast does not depend on the view model, so it is shown even after the view
        // model is gone.
        showReplyOutcome(isQueued(data), S::current().email_sent());
        if (*guard)
            (*guard)->setSending(false);
    };
    const auto onFailed = [guard = &self](const QString &code) {
        ToastLayer::instance().closeAll();
        if (*guard)
            (*guard)->setSending(false);
        // The sending flag is cleared first, and then the failure for the given code is shown.
        showFailure(code);
    };
    QCoro::Task<void> call = OVService::callFunctionWithoutAuthWithTryCatch(QStringLiteral("auth.forgotPass"),
                                                                             std::move(params), onData, onFailed);
    co_await std::move(call);
}
