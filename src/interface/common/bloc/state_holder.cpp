/*
 * Implements the untyped half of a state holder. Closing drops every stateChanged listener and
 * stops later publications. whenSettled attaches a one-shot listener that waits for the first
 * succeeded or failed status. addError sends failures to the virtual onError hook and the
 * errorOccurred signal, using describeError for the message. Cubit::emit calls publish only after
 * its new state is current.
 */
#include "state_holder.h"

#include <QDebug>

#include <memory>

StateHolderBase::StateHolderBase(QObject *parent) : QObject(parent) {}

StateHolderBase::~StateHolderBase() = default;

void StateHolderBase::close()
{
    // Closing twice does nothing the second time; closedChanged goes out once.
    if (m_closed)
        return;
    m_closed = true;
    // A receiver disconnected during an emission is skipped by it: a listener that closes the
    // holder stops the rest of that publication.
    disconnect(this, &StateHolderBase::stateChanged, nullptr, nullptr);
    Q_EMIT closedChanged();
}

QMetaObject::Connection StateHolderBase::whenSettled(QObject *context,
                                                     std::function<void(NetworkStatus)> onSettled)
{
    // Shared so the lambda can hold a handle that only exists once connect has returned.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &StateHolderBase::stateChanged, context,
                          [this, connection, onSettled = std::move(onSettled)] {
                              const NetworkStatus status = networkStatus();
                              // Initial and loading publications leave the listener in place to
                              // wait for the next one.
                              if (status != NetworkStatus::succeeded && status != NetworkStatus::failed)
                                  return;
                              // Ends the connection first: onSettled may publish again.
                              disconnect(*connection);
                              onSettled(status);
                          });
    // The returned copy lets the caller cancel the wait before it settles.
    return *connection;
}

void StateHolderBase::publish()
{
    Q_EMIT stateChanged();
}

void StateHolderBase::addError(std::exception_ptr error)
{
    // After close neither the hook nor errorOccurred runs.
    if (m_closed)
        return;
    onError(error);
    Q_EMIT errorOccurred(describeError(error));
}

void StateHolderBase::onError(std::exception_ptr error)
{
    qDebug().noquote() << metaObject()->className() << "error:" << describeError(error);
}

QString StateHolderBase::describeError(const std::exception_ptr &error)
{
    // A null error gives an empty message.
    if (!error)
        return {};
    try {
        // Rethrown only to read it: a std::exception gives what(), anything else gives "unknown
        // error".
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
