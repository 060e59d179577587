/*
 * Holds the installed scheduler in a replaceable static and runs queued callbacks in batches. The
 * event-loop variant prefers a drawn frame and otherwise runs the batch on a zero timer.
 */
#include "platform/frame_scheduler.h"

#include <QTimer>

namespace {
std::shared_ptr<FrameScheduler> &installed()
{
    static std::shared_ptr<FrameScheduler> scheduler = std::make_shared<EventLoopFrameScheduler>();
    return scheduler;
}
} // namespace

FrameScheduler &FrameScheduler::instance()
{
    return *installed();
}

void FrameScheduler::install(std::shared_ptr<FrameScheduler> scheduler)
{
    installed() = scheduler ? std::move(scheduler) : std::make_shared<EventLoopFrameScheduler>();
}

void FrameScheduler::afterNextFrame(std::function<void()> callback)
{
    m_pending.push_back(std::move(callback));
    requestFrame();
}

void FrameScheduler::runFrame()
{
    // The queue is swapped out first, so callbacks queued while these run go to the next frame.
    auto callbacks = std::exchange(m_pending, {});
    for (auto &callback : callbacks)
        callback();
}

void EventLoopFrameScheduler::requestFrame()
{
    // m_timerQueued keeps any number of queued callbacks to one pending timer.
    if (requestDrawnFrame() || m_timerQueued)
        return;
    m_timerQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_timerQueued = false;
        // Checked again at firing: when a drawn frame can now be requested, that frame runs the
        // queue instead.
        if (!requestDrawnFrame())
            runFrame();
    });
}
