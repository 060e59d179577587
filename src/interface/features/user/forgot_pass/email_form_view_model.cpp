/*
 * Keeps an e-mail field's validity and hint in step with its text, and sends one request for the
 * address at a time. Each edit reruns validateEmail, whose m_valid joins m_sending in
 * buttonEnabled, and press starts the subclass's send only while that holds. sendEmailRequest
 * raises m_sending and a loading overlay, then calls the service. Its callbacks close the overlay,
 * toast the outcome and lower m_sending if the view model still exists.
 */
#include "features/user/forgot_pass/email_form_view_model.h"

#include "common/overlay/toast_layer.h"
#include "common/widgets/inputs/input_rules.h"
#include "i18n/s.h"
#include "services/ov_service.h"
#include "util/run_detached.h"

#include <QPointer>
#include <boost/json/value.hpp>

EmailFormViewModel::EmailFormViewModel(const QString &email, QObject *parent)
    : QObject(parent), m_emailController(new TextFieldController([this](const QString &) { validateEmail(); }, false, this))
{
    m_emailController->setText(email);
    // Called directly so that the hint and the button match the starting text, without relying on
    // setText to run the field's callback.
    validateEmail();
}

void EmailFormViewModel::validateEmail()
{
    const QString text = m_emailController->text();
    m_valid = !text.isEmpty() && InputRules::isEmailValid(text);
    // Empty text is invalid but shows no hint; only non-empty text that fails the rule shows one.
    m_showEmailHint = !text.isEmpty() && !m_valid;
    Q_EMIT changed();
}

void EmailFormViewModel::press()
{
    if (buttonEnabled())
        runDetached(send(), this);
}

QCoro::Task<void> EmailFormViewModel::sendEmailRequest(EmailRequest request)
{
    // The callbacks can run after the view model is destroyed, and the guard lets them tell.
    QPointer<EmailFormViewModel> self(this);
    setSending(true);
    ToastLayer::instance().showLoading();
    boost::json::object params{{"email", emailController()->text().toStdString()}};
    // boost::json emplace skips keys that are already present, so an "email" in moreParams never
    // replaces the field's address.
    for (const auto &param : request.moreParams)
        params.emplace(param.key(), param.value());
    // Plain pointers only in the callbacks: the service layer copies them.
    const auto onData = [guard = &self, req = &request](const boost::json::value &data) {
        ToastLayer::instance().closeAll();
        const bool queued = isQueued(data);
        if (queued && *guard && req->onQueued)
            req->onQueued();
        showReplyOutcome(queued, req->queuedText());
        if (*guard)
            (*guard)->setSending(false);
    };
    const auto onFailed = [guard = &self](const QString &code) {
        ToastLayer::instance().closeAll();
        if (*guard)
            (*guard)->setSending(false);
        showFailure(code);
    };
    if (request.withAuth) {
        QCoro::Task<void> call = OVService::callFunctionWithTryCatch(request.action, std::move(params), onData, onFailed);
        co_await std::move(call);
    } else {
        QCoro::Task<void> call =
            OVService::callFunctionWithoutAuthWithTryCatch(request.action, std::move(params), onData, onFailed);
        co_await std::move(call);
    }
}

void EmailFormViewModel::setSending(bool sending)
{
    m_sending = sending;
    Q_EMIT changed();
}

bool EmailFormViewModel::isQueued(const boost::json::value &data)
{
    const boost::json::value *result = data.is_object() ? data.get_object().if_contains("result") : nullptr;
    // The match is case-sensitive: {"result":"QUEUED"} is queued, while {"result":"queued"} or a
    // reply that is not an object is not.
    return result && result->is_string() && result->get_string() == "QUEUED";
}

void EmailFormViewModel::showReplyOutcome(bool queued, const QString &queuedText)
{
    // The "(1)" suffix here and the "(2)" suffix in showFailure tell an unexpected reply apart
    // from a failed call.
    ToastLayer::instance().showText(queued ? queuedText : S::current().something_went_wrong_please_try_again() + "(1)",
                                    kToastMs);
}

void EmailFormViewModel::showFailure(const QString &code)
{
    QString text;
    if (code == u"NO_USER_FOUND")
        text = S::current().user_not_exists_please_try_again();
    else if (code == u"INVALID_USER")
        text = S::current().account_suspended_please_contact_support();
    else
        text = S::current().something_went_wrong_please_try_again() + "(2)";
    ToastLayer::instance().showText(text, kToastMs);
}
