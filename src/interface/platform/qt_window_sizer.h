#pragma once

#include "platform/window_sizer.h"

// Desktop: the window manager keeps the window at least this large.
class QtWindowSizer final : public WindowSizer
{
public:
    void setMinimumSize(QWindow &window, QSize size) override;
};
