#include "frame_scheduler.h"

FrameScheduler &FrameScheduler::instance()
{
    static FrameScheduler scheduler;
    return scheduler;
}

void FrameScheduler::afterNextFrame(std::function<void()> callback)
{
    m_pending.push_back(std::move(callback));
    Q_EMIT frameRequested();
}

void FrameScheduler::runFrame()
{
    auto callbacks = std::exchange(m_pending, {});
    for (auto &callback : callbacks)
        callback();
}
