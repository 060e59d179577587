#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// "After the next frame": callbacks wait in a queue until runFrame(); each implementation decides
// what asks for and runs the frame. The program has one, installed by the frame at start.
class FrameScheduler : public QObject
{
    Q_OBJECT
public:
    // The installed scheduler; an EventLoopFrameScheduler until one is installed.
    static FrameScheduler &instance();
    // nullptr installs a fresh EventLoopFrameScheduler. Callbacks still queued in the one replaced
    // are dropped.
    static void install(std::shared_ptr<FrameScheduler> scheduler);

    void afterNextFrame(std::function<void()> callback);
    // Runs the callbacks queued before this call, in the order they were queued; callbacks queued
    // while running wait for the next frame.
    void runFrame();
    bool hasPending() const { return !m_pending.empty(); }

protected:
    // A callback was queued: see that a frame comes.
    virtual void requestFrame() = 0;

private:
    std::vector<std::function<void()>> m_pending;
};

// Without anything that draws, the queue runs on a zero timer (the next turn of the event loop), so
// headless code still makes progress.
class EventLoopFrameScheduler : public FrameScheduler
{
    Q_OBJECT
protected:
    void requestFrame() override;
    // Asks what draws for a frame that will run the queue; false when nothing will. Asked again
    // when the timer fires, since a frame may have become possible meanwhile.
    virtual bool requestDrawnFrame() { return false; }

private:
    bool m_timerQueued = false;
};
