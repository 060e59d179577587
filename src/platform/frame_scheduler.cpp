#include "frame_scheduler.h"

#include <QQuickWindow>
#include <QTimer>

FrameScheduler &FrameScheduler::instance()
{
    static FrameScheduler scheduler;
    return scheduler;
}

void FrameScheduler::afterNextFrame(std::function<void()> callback)
{
    m_pending.push_back(std::move(callback));
    requestFrame();
    Q_EMIT frameRequested();
}

void FrameScheduler::runFrame()
{
    auto callbacks = std::exchange(m_pending, {});
    for (auto &callback : callbacks)
        callback();
}

void FrameScheduler::attach(QQuickWindow *window)
{
    if (m_window == window)
        return;
    QObject::disconnect(m_frameConnection);
    m_window = window;
    if (window) {
        // frameSwapped comes from the render thread with the threaded render loop; the queued
        // connection brings it back to this object's thread.
        m_frameConnection = connect(window, &QQuickWindow::frameSwapped, this,
                                    &FrameScheduler::runFrame, Qt::QueuedConnection);
    }
    if (hasPending())
        requestFrame();
}

void FrameScheduler::requestFrame()
{
    if (m_manual)
        return;
    if (m_window && m_window->isExposed()) {
        m_window->update();
        return;
    }
    if (m_timerQueued)
        return;
    m_timerQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_timerQueued = false;
        if (m_manual)
            return;
        // The window may have been shown meanwhile; it then runs the queue with its frame.
        if (m_window && m_window->isExposed()) {
            m_window->update();
            return;
        }
        runFrame();
    });
}

void FrameScheduler::setManualForTesting(bool manual)
{
    m_manual = manual;
    if (!manual && hasPending())
        requestFrame();
}

void FrameScheduler::resetForTesting()
{
    m_pending.clear();
    attach(nullptr);
    m_manual = false;
}
