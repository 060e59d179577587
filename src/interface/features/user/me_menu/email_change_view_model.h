#pragma once
// What the link-e-mail and update-e-mail pages share: the input holder, the change request with
// its outcomes, and leaving the page after success.
#include "common/overlay/request_gate.h"
#include "common/widgets/inputs/email_pass_input_bloc.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <boost/json/object.hpp>

class EmailChangeViewModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(EmailPassInputBloc *input READ input CONSTANT)
    Q_PROPERTY(bool isPasswordStep READ isPasswordStep NOTIFY changed)
    Q_PROPERTY(QString lowerCasedEmail READ lowerCasedEmail NOTIFY changed)
    Q_PROPERTY(QString hintText READ hintText NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY changed)
public:
    static constexpr int kTakenToastMs = 4000;
    static constexpr int kToastMs = 3000;

    ~EmailChangeViewModel() override;

    EmailPassInputBloc *input() const { return m_input; }
    bool isPasswordStep() const { return m_input->showPasswordField(); }
    QString lowerCasedEmail() const { return m_input->email().toLower(); }
    virtual QString hintText() const = 0;
    virtual QString buttonLabel() const = 0;
    // The step's rule, and no request of the page running.
    bool buttonEnabled() const { return !m_requests.isBusy() && stepAllowsPress(); }

    Q_INVOKABLE void pressButton();
    // Not under a running request, which sends the address shown.
    Q_INVOKABLE void goEditEmail()
    {
        if (!m_requests.isBusy())
            m_input->goEditEmail();
    }

Q_SIGNALS:
    void changed();

protected:
    explicit EmailChangeViewModel(QObject *parent);
    virtual bool stepAllowsPress() const = 0;
    virtual QCoro::Task<void> press() = 0;
    // Sends the change with the access token; on success shows successText, leaves the page and
    // refreshes the user record.
    QCoro::Task<void> change(QString action, boost::json::object params, QString successText);

    EmailPassInputBloc *m_input;
    RequestGate m_requests;
};
