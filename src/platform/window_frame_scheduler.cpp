#include "platform/window_frame_scheduler.h"

#include <QTimer>

void WindowFrameScheduler::attach(QQuickWindow *window)
{
    if (m_window == window)
        return;
    QObject::disconnect(m_frameConnection);
    m_window = window;
    if (window) {
        // A frame is drawn once its scene has been handed to the renderer: the callbacks need
        // not wait for the rasterising and the swap. afterSynchronizing comes from the render
        // thread with the threaded render loop; the queued connection brings it back to this
        // object's thread, which the synchronisation has just released.
        m_frameConnection = connect(window, &QQuickWindow::afterSynchronizing, this,
                                    &WindowFrameScheduler::runFrame, Qt::QueuedConnection);
    }
    if (hasPending())
        requestFrame();
}

void WindowFrameScheduler::requestFrame()
{
    if (m_window && m_window->isExposed()) {
        m_window->update();
        return;
    }
    if (m_timerQueued)
        return;
    m_timerQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_timerQueued = false;
        // The window may have been shown meanwhile; it then runs the queue with its frame.
        if (m_window && m_window->isExposed()) {
            m_window->update();
            return;
        }
        runFrame();
    });
}
