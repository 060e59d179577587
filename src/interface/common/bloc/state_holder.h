#pragma once
// The untyped half of every state holder: the state signal, closing, the error hook and what QML
// reads.
#include "common/bloc/network_status.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>

// Listeners connect to stateChanged with a context object, so a listener ends with its receiver;
// the new state is already current when the signal arrives. Slots must not throw: Qt does not
// carry exceptions through a signal.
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
    // After close() nothing is published and every connection to stateChanged is dropped, also
    // the ones a publication under way has not reached yet.
    virtual void close();

    // The status of the current state; initial for states that carry none.
    virtual NetworkStatus networkStatus() const { return NetworkStatus::initial; }
    bool isLoading() const { return networkStatus() == NetworkStatus::loading; }

    // Calls onSettled once, with the first succeeded or failed status published after this call;
    // never when context or the holder is destroyed first.
    QMetaObject::Connection whenSettled(QObject *context, std::function<void(NetworkStatus)> onSettled);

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
    bool m_closed = false;
};
