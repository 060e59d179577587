#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

#include <QQuickWindow>

// "After the next frame".
//
// Who runs the queue:
// - In the application the window is attached: queued callbacks run after the next frame the
//   window has put on screen (frameSwapped); queuing one asks the window for a frame.
// - Without a window, or while the attached window is not exposed, the queue runs on a zero timer
//   (the next turn of the event loop), so headless code still makes progress.
// - Tests that need to hold the queue call setManualForTesting(true) and then runFrame() by hand.
class FrameScheduler : public QObject
{
    Q_OBJECT
public:
    static FrameScheduler &instance();

    void afterNextFrame(std::function<void()> callback);
    // Runs the callbacks queued before this call, in the order they were queued; callbacks queued
    // while running wait for the next frame.
    void runFrame();
    bool hasPending() const { return !m_pending.empty(); }

    // Drives the queue from this window's frames until it is destroyed or another is attached;
    // nullptr detaches.
    void attach(QQuickWindow *window);
    QQuickWindow *attachedWindow() const { return m_window; }

    // When manual, nothing but runFrame() runs the queue.
    void setManualForTesting(bool manual);
    // Drops pending callbacks, detaches and leaves manual mode.
    void resetForTesting();

Q_SIGNALS:
    void frameRequested();

private:
    void requestFrame();

    std::vector<std::function<void()>> m_pending;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frameConnection;
    bool m_manual = false;
    bool m_timerQueued = false;
};
