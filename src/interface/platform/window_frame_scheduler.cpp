#include "platform/window_frame_scheduler.h"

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

bool WindowFrameScheduler::requestDrawnFrame()
{
    if (!m_window || !m_window->isExposed())
        return false;
    m_window->update();
    return true;
}
