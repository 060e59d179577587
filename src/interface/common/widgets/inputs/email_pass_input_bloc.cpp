/*
 * Holds the e-mail and password entry's state: each controller's edit callback emits a copy with
 * only its own field replaced, and the step methods emit copies with only the status changed.
 * Every state change also raises forgotPasswordChanged, because showForgotPasswordButton depends
 * on the step and is notified by that signal only.
 */
#include "common/widgets/inputs/email_pass_input_bloc.h"

EmailPassInputBloc::EmailPassInputBloc(QObject *parent)
    : Cubit(EmailPassInputState{}, parent),
      m_email(new TextFieldController([this](const QString &text) { emit(state().copyWith(text)); }, false, this)),
      m_password(new TextFieldController(
          [this](const QString &text) { emit(state().copyWith(std::nullopt, text)); }, true, this))
{
    // Without this, switching steps would leave QML showing a stale forgot-password button.
    connect(this, &StateHolderBase::stateChanged, this, &EmailPassInputBloc::forgotPasswordChanged);
}

void EmailPassInputBloc::switchToEmailView()
{
    emit(state().copyWith(std::nullopt, std::nullopt, InputState::showEmailInput));
}

void EmailPassInputBloc::switchToPasswordView()
{
    emit(state().copyWith(std::nullopt, std::nullopt, InputState::showPasswordInput));
}

void EmailPassInputBloc::clearPassword()
{
    // Both the field's visible text and the state's password are emptied, so they stay in step.
    m_password->setText(QString());
    emit(state().copyWith(std::nullopt, QString()));
}

void EmailPassInputBloc::focusEmail()
{
    m_email->requestFocus();
}

void EmailPassInputBloc::focusPassword()
{
    m_password->requestFocus();
}

void EmailPassInputBloc::selectEmailFullText()
{
    m_email->selectAll();
}

void EmailPassInputBloc::goEditEmail()
{
    // The step switches first, so showEmailField is already true when the field is focused and its
    // text selected.
    switchToEmailView();
    clearPassword();
    focusEmail();
    selectEmailFullText();
}

void EmailPassInputBloc::setShowForgotPassword(bool show)
{
    if (show == m_showForgotPassword)
        return;
    m_showForgotPassword = show;
    Q_EMIT forgotPasswordChanged();
}

void EmailPassInputBloc::forgotPassword()
{
    // The address goes out as typed, whether or not it passes the e-mail check.
    Q_EMIT forgotPasswordAsked(state().email);
}

bool EmailPassInputBloc::showEmailHint() const
{
    return showEmailField() && !state().email.isEmpty() && !isEmailValid();
}

bool EmailPassInputBloc::showPasswordHint() const
{
    return showPasswordField() && !state().password.isEmpty() && !isPasswordValid();
}
