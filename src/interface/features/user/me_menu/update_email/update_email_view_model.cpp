/*
 * The update-email page's texts are fixed. Pressing sends "user.updateEmail" with the field's
 * address through the base change, toasting "updated" on success.
 */
#include "features/user/me_menu/update_email/update_email_view_model.h"

#include "i18n/s.h"

UpdateEmailViewModel::UpdateEmailViewModel(QObject *parent) : EmailChangeViewModel(parent) {}

QString UpdateEmailViewModel::hintText() const
{
    return S::current().please_enter_email_address();
}

QString UpdateEmailViewModel::buttonLabel() const
{
    return S::current().update();
}

QCoro::Task<void> UpdateEmailViewModel::updateEmailAndGoBack()
{
    boost::json::object params{{"email", m_input->state().email.toStdString()}};
    return change(QStringLiteral("user.updateEmail"), std::move(params), S::current().updated());
}
