#pragma once

#include "platform/frame_scheduler.h"

#include <QPointer>
#include <QQuickWindow>

// The application's scheduler.
// - With a window attached, queued callbacks run after the next frame the window has drawn: its
//   scene synchronised for the renderer (afterSynchronizing); queuing one asks for a frame.
// - Without a window, or while the attached window is not exposed, the queue runs on a zero timer
//   (the next turn of the event loop), so headless code still makes progress.
class WindowFrameScheduler final : public EventLoopFrameScheduler
{
    Q_OBJECT
public:
    // Drives the queue from this window's frames until it is destroyed or another is attached;
    // nullptr detaches.
    void attach(QQuickWindow *window);
    QQuickWindow *attachedWindow() const { return m_window; }

protected:
    bool requestDrawnFrame() override;

private:
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frameConnection;
};
