#pragma once
// The state holder of the two-step e-mail and password entry. The page that owns it moves the
// step; the fields report every edit through their controllers.
#include "common/bloc/cubit.h"
#include "common/widgets/inputs/email_pass_input_state.h"
#include "common/widgets/inputs/text_field_controller.h"

#include <QtQml/qqmlregistration.h>

class EmailPassInputBloc : public Cubit<EmailPassInputState>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page's view model")
    Q_PROPERTY(InputStateNs::InputState step READ step NOTIFY stateChanged)
    Q_PROPERTY(QString email READ email NOTIFY stateChanged)
    Q_PROPERTY(bool isEmailValid READ isEmailValid NOTIFY stateChanged)
    Q_PROPERTY(bool isPasswordValid READ isPasswordValid NOTIFY stateChanged)
    Q_PROPERTY(bool showEmailField READ showEmailField NOTIFY stateChanged)
    Q_PROPERTY(bool showPasswordField READ showPasswordField NOTIFY stateChanged)
    Q_PROPERTY(bool showEmailHint READ showEmailHint NOTIFY stateChanged)
    Q_PROPERTY(bool showPasswordHint READ showPasswordHint NOTIFY stateChanged)
    Q_PROPERTY(bool showForgotPasswordButton READ showForgotPasswordButton NOTIFY forgotPasswordChanged)
    Q_PROPERTY(TextFieldController *emailTextFieldController READ emailTextFieldController CONSTANT)
    Q_PROPERTY(TextFieldController *passwordTextFieldController READ passwordTextFieldController CONSTANT)
public:
    explicit EmailPassInputBloc(QObject *parent = nullptr);

    TextFieldController *emailTextFieldController() const { return m_email; }
    TextFieldController *passwordTextFieldController() const { return m_password; }

    void switchToEmailView();
    void switchToPasswordView();
    void clearPassword();
    void focusEmail();
    void focusPassword();
    void selectEmailFullText();
    // The e-mail step again, the password emptied, the whole address selected and focused.
    Q_INVOKABLE void goEditEmail();

    // Whether the forgot-password button belongs to the password step (the page's flag).
    void setShowForgotPassword(bool show);
    // Asks for the forgot-password page with the address as typed; the page that owns the block
    // opens it.
    Q_INVOKABLE void forgotPassword();

    InputState step() const { return state().status; }
    QString email() const { return state().email; }
    bool isEmailValid() const { return state().isEmailValid(); }
    bool isPasswordValid() const { return state().isPasswordValid(); }
    bool showEmailField() const { return step() == InputState::showEmailInput; }
    bool showPasswordField() const { return step() == InputState::showPasswordInput; }
    // Never for an empty field.
    bool showEmailHint() const;
    bool showPasswordHint() const;
    bool showForgotPasswordButton() const { return m_showForgotPassword && showPasswordField(); }

Q_SIGNALS:
    void forgotPasswordChanged();
    void forgotPasswordAsked(const QString &email);

private:
    TextFieldController *m_email;
    TextFieldController *m_password;
    bool m_showForgotPassword = false;
};
