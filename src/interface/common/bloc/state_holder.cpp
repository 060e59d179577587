#include "state_holder.h"

#include <QDebug>

StateHolderBase::StateHolderBase(QObject *parent) : QObject(parent) {}

StateHolderBase::~StateHolderBase()
{
    for (auto &l : m_listeners)
        *l.active = false;
}

void StateHolderBase::close()
{
    if (m_closed)
        return;
    m_closed = true;
    for (auto &l : m_listeners)
        *l.active = false;
    m_listeners.clear();
    Q_EMIT closedChanged();
}

StateSubscription StateHolderBase::listenAny(std::function<void()> onNew, QObject *context)
{
    auto active = std::make_shared<bool>(!m_closed);
    if (!m_closed)
        m_listeners.push_back({active, std::move(onNew), context, context != nullptr});
    return StateSubscription(active);
}

void StateHolderBase::publish()
{
    // A listener may subscribe, cancel or close the holder while we deliver: walk a snapshot and
    // check each entry's flag right before its call.
    const auto snapshot = m_listeners;
    for (const auto &l : snapshot) {
        if (!*l.active || (l.hasContext && !l.context))
            continue;
        try {
            l.onNew();
        } catch (...) {
            addError(std::current_exception());
        }
    }
    std::erase_if(m_listeners,
                  [](const Listener &l) { return !*l.active || (l.hasContext && !l.context); });
    Q_EMIT stateChanged();
}

void StateHolderBase::addError(std::exception_ptr error)
{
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
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
