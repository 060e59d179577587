#include "gui/window_frame_scheduler.h"

void WindowFrameScheduler::attach(QQuickWindow *window)
{
    if (m_window == window)
        return;
    QObject::disconnect(m_frameConnection);
    m_window = window;
    if (window) {
        // frameSwapped comes from the render thread with the threaded render loop; the queued
        // connection brings it back to this object's thread.
        m_frameConnection = connect(window, &QQuickWindow::frameSwapped, this,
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
