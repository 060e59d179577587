/*
 * Runs the two-step link page, where the texts, the press rule and press all branch on
 * isPasswordStep. The e-mail step asks, without the access token, whether the address exists. It
 * moves to a cleared, focused password field only for a free address still in the field. The
 * password step sends "user.linkEmail" through the base change.
 */
#include "features/user/me_menu/link_email/link_email_view_model.h"

#include "common/overlay/toast_layer.h"
#include "i18n/s.h"
#include "services/ov_service.h"

#include <QPointer>

LinkEmailViewModel::LinkEmailViewModel(QObject *parent) : EmailChangeViewModel(parent) {}

QString LinkEmailViewModel::hintText() const
{
    return isPasswordStep() ? S::current().please_set_password_for_login_with_email() : S::current().link_email();
}

QString LinkEmailViewModel::buttonLabel() const
{
    return isPasswordStep() ? S::current().link() : S::current().button_continue();
}

bool LinkEmailViewModel::stepAllowsPress() const
{
    return isPasswordStep() ? m_input->isPasswordValid() : m_input->isEmailValid();
}

QCoro::Task<void> LinkEmailViewModel::press()
{
    if (isPasswordStep())
        return linkEmailAndGoBack();
    return checkEmailAndNext();
}

QCoro::Task<void> LinkEmailViewModel::checkEmailAndNext()
{
    QPointer<LinkEmailViewModel> self(this);
    ToastLayer::instance().showLoading();
    // Copied so that the reply can be compared with the field as it stands when the reply arrives.
    const QString asked = m_input->email();
    boost::json::object params{{"email", asked.toStdString()}};
    const auto onData = [guard = &self, asked = &asked](const boost::json::value &data) {
        // The overlay closes before the staleness check, so even a stale answer ends the loading.
        ToastLayer::instance().closeAll();
        const bool exists = data.as_object().at("exists").as_bool();
        // The answer is about the address that was asked for, not one typed since.
        if (!*guard || (*guard)->m_input->email() != *asked)
            return;
        EmailPassInputBloc *input = (*guard)->m_input;
        if (exists) {
            ToastLayer::instance().showText(S::current().email_taken_please_again(), kCheckTakenToastMs);
            // Selecting the whole address lets the user type a new one over it.
            input->selectEmailFullText();
            return;
        }
        input->switchToPasswordView();
        input->clearPassword();
        input->focusPassword();
    };
    QCoro::Task<void> call = OVService::callFunctionWithoutAuthWithTryCatch(QStringLiteral("auth.checkEmail"),
                                                                             std::move(params), onData);
    co_await std::move(call);
}

QCoro::Task<void> LinkEmailViewModel::linkEmailAndGoBack()
{
    // Both the address and the password come from the input holder's current state.
    boost::json::object params{{"email", m_input->state().email.toStdString()},
                               {"pass", m_input->state().password.toStdString()}};
    return change(QStringLiteral("user.linkEmail"), std::move(params), S::current().linked());
}
