#pragma once
// Holds "after the next frame" until the test calls runFrame().
#include "platform/frame_scheduler.h"

class ManualFrameScheduler final : public FrameScheduler
{
protected:
    void requestFrame() override {}
};
