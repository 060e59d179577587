/*
 * Sends the contact form's text to the service and reports the outcome in toasts. All instances
 * share one text controller, so a draft stays after the page closes, and it is cleared only on a
 * QUEUED reply. submit drops focus, ignores empty text and passes the send through a static
 * RequestGate, so a send still running is not started again.
 */
#include "features/user/contact/page/contact_page_view_model.h"

#include "common/overlay/request_gate.h"
#include "common/overlay/toast_layer.h"
#include "i18n/s.h"
#include "platform/settings.h"
#include "routers/navigator.h"
#include "services/ov_service.h"
#include "util/device.h"
#include "util/run_detached.h"

#include <QQmlEngine>

ContactPageViewModel::ContactPageViewModel(QObject *parent) : QObject(parent) {}

TextFieldController *ContactPageViewModel::textEditingController()
{
    // Made once, on first use. C++ ownership keeps the QML engine from deleting it when a page
    // that read the property goes away.
    static TextFieldController *controller = [] {
        auto *c = new TextFieldController({}, false);
        QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
        return c;
    }();
    return controller;
}

QString ContactPageViewModel::supportEmail()
{
    return Settings::instance().supportEmail();
}

QString ContactPageViewModel::version()
{
    return Device::version();
}

void ContactPageViewModel::submit()
{
    NavigatorUtils::unfocus();
    // Only the empty string is refused; text made only of whitespace is still sent.
    if (textEditingController()->text().isEmpty())
        return;
    // Process-wide like the text: a message still being sent when the page was left and opened
    // again is not sent twice.
    static RequestGate sending;
    // When the gate gives no task, nothing is sent.
    if (std::optional<QCoro::Task<void>> task = sending.run(&ContactPageViewModel::sendMessage))
        runDetached(std::move(*task), &ToastLayer::instance());
}

QCoro::Task<void> ContactPageViewModel::sendMessage()
{
    ToastLayer::instance().showLoading();
    boost::json::object params{{"text", textEditingController()->text().toStdString()}};
    const auto onData = [](const boost::json::value &data) {
        ToastLayer::instance().closeAll();
        const boost::json::value *result = data.is_object() ? data.get_object().if_contains("result") : nullptr;
        // Any other reply, including one that is not an object, shows the generic error with "(2)"
        // appended. The text is then kept for another try.
        if (result && result->is_string() && result->get_string() == "QUEUED") {
            ToastLayer::instance().showText(S::current().email_sent(), kToastMs);
            textEditingController()->setText(QString());
        } else {
            ToastLayer::instance().showText(S::current().something_went_wrong_please_try_again() + "(2)", kToastMs);
        }
    };
    QCoro::Task<void> call = OVService::callFunctionWithTryCatch(QStringLiteral("user.contact"), std::move(params), onData);
    co_await std::move(call);
}
