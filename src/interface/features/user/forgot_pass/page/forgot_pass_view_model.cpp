/*
 * The optional starting address seeds both the field and m_email. sendEmail has the base send
 * "auth.forgotPass" without the access token and toast "email sent" when the reply is queued.
 */
#include "features/user/forgot_pass/page/forgot_pass_view_model.h"

#include "i18n/s.h"

ForgotPassViewModel::ForgotPassViewModel(const std::optional<QString> &email, QObject *parent)
    : EmailFormViewModel(email.value_or(QString()), parent),
      m_email(email),
      m_hintText(S::current().we_will_send_password_reset_email_to_registered_email())
{}

void ForgotPassViewModel::setEmail(const QString &email)
{
    // An unset m_email differs from "", so setting "" the first time still updates the field and
    // notifies.
    if (m_email == email)
        return;
    m_email = email;
    emailController()->setText(email);
    validateEmail();
    Q_EMIT emailChanged();
}

QCoro::Task<void> ForgotPassViewModel::sendEmail()
{
    EmailRequest request;
    request.action = QStringLiteral("auth.forgotPass");
    request.queuedText = [] { return S::current().email_sent(); };
    co_await sendEmailRequest(std::move(request));
}
