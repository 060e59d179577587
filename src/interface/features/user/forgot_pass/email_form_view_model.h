#pragma once
// A page that sends one request for an e-mail address: the e-mail rule on every edit, one request
// at a time, and the outcome toasts both such pages share.
#include "common/widgets/inputs/text_field_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <functional>

class EmailFormViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(TextFieldController *emailController READ emailController CONSTANT)
    Q_PROPERTY(bool showEmailHint READ showEmailHint NOTIFY changed)
    // The button has an action: the address is valid and no request runs.
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY changed)
public:
    static constexpr int kToastMs = 4000;

    TextFieldController *emailController() const { return m_emailController; }
    bool showEmailHint() const { return m_showEmailHint; }
    bool buttonEnabled() const { return m_valid && !m_sending; }
    bool isSending() const { return m_sending; }

    // The e-mail rule on the field's text, then a notification.
    void validateEmail();
    // The button: sends when it has an action.
    Q_INVOKABLE void press();

    void classBegin() override {}
    void componentComplete() override { validateEmail(); }

Q_SIGNALS:
    void changed();

protected:
    // One request for the field's address.
    struct EmailRequest
    {
        QString action;
        // Sent after "email".
        boost::json::object moreParams;
        bool withAuth = false;
        // The toast when the reply says "QUEUED".
        std::function<QString()> queuedText;
        // Run before that toast while the page lives.
        std::function<void()> onQueued;
    };

    EmailFormViewModel(const QString &email, QObject *parent);
    // Sends the request under a loading overlay, then toasts its outcome.
    QCoro::Task<void> sendEmailRequest(EmailRequest request);
    bool isValid() const { return m_valid; }
    virtual QCoro::Task<void> send() = 0;
    void setSending(bool sending);
    // Whether a reply's "result" is "QUEUED".
    static bool isQueued(const boost::json::value &data);
    // Toasts the outcome of a reply: queuedText, else the "(1)" text.
    static void showReplyOutcome(bool queued, const QString &queuedText);
    // Toasts the outcome of a failure by its code.
    static void showFailure(const QString &code);

private:
    TextFieldController *m_emailController;
    bool m_showEmailHint = false;
    bool m_valid = false;
    bool m_sending = false;
};
