#pragma once
// The untyped half of every state holder: listeners, closing, the error hook and what QML reads.
#include "common/bloc/network_status.h"
#include "common/bloc/state_subscription.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class StateHolderBase : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("state holders are made in C++")
    Q_PROPERTY(NetworkStatusNs::NetworkStatus status READ networkStatus NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool isClosed READ isClosed NOTIFY closedChanged)
public:
    ~StateHolderBase() override;

    bool isClosed() const { return m_closed; }
    // After close() nothing is published and every listener is dropped.
    virtual void close();

    // The status of the current state; initial for states that carry none.
    virtual NetworkStatus networkStatus() const { return NetworkStatus::initial; }
    bool isLoading() const { return networkStatus() == NetworkStatus::loading; }

    // Calls onNew after each publication, the new state already current. With a context the
    // listener ends when the context is destroyed.
    StateSubscription listenAny(std::function<void()> onNew, QObject *context = nullptr);

    // Reports a failure inside the holder to onError; ignored once closed.
    void addError(std::exception_ptr error);

    // The message of an error for printing and for QML.
    static QString describeError(const std::exception_ptr &error);

Q_SIGNALS:
    void stateChanged();
    void closedChanged();
    void errorOccurred(const QString &message);

protected:
    explicit StateHolderBase(QObject *parent = nullptr);

    // The error hook; the default prints the error to the debug output.
    virtual void onError(std::exception_ptr error);

    // Tells every listener about the state that has just become current.
    void publish();

private:
    struct Listener
    {
        std::shared_ptr<bool> active;
        std::function<void()> onNew;
        QPointer<QObject> context;
        bool hasContext = false;
    };
    std::vector<Listener> m_listeners;
    bool m_closed = false;
};
