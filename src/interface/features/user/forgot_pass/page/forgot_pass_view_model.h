#pragma once
#include "features/user/forgot_pass/email_form_view_model.h"

#include <optional>

// Asks the service, without the access token, to send a password-reset e-mail. The page stays
// open after every outcome.
class ForgotPassViewModel : public EmailFormViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Set once by the page from its route argument, before the view model is complete.
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString hintText READ hintText CONSTANT)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
public:
    explicit ForgotPassViewModel(QObject *parent = nullptr) : ForgotPassViewModel(std::nullopt, parent) {}
    explicit ForgotPassViewModel(const std::optional<QString> &email, QObject *parent = nullptr);

    QString email() const { return m_email.value_or(QString()); }
    void setEmail(const QString &email);
    QString hintText() const { return m_hintText; }
    bool canSend() const { return isValid(); }

    QCoro::Task<void> sendEmail();

Q_SIGNALS:
    void emailChanged();

protected:
    QCoro::Task<void> send() override { return sendEmail(); }

private:
    std::optional<QString> m_email;
    QString m_hintText;
};
