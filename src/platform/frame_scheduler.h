#pragma once

#include <QObject>

#include <functional>
#include <vector>

// "After the next frame": the window drives it in the application, tests call runFrame().
class FrameScheduler : public QObject
{
    Q_OBJECT
public:
    static FrameScheduler &instance();

    void afterNextFrame(std::function<void()> callback);
    // Runs the callbacks queued before this call; callbacks queued while running wait for the
    // next frame.
    void runFrame();
    bool hasPending() const { return !m_pending.empty(); }

Q_SIGNALS:
    void frameRequested();

private:
    std::vector<std::function<void()>> m_pending;
};
