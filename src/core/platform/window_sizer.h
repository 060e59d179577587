#pragma once

#include <QSize>

class QWindow;

// Sets how small the user may make the application window.
class WindowSizer
{
public:
    virtual ~WindowSizer() = default;

    // The smallest window on desktop platforms, in logical pixels.
    static constexpr QSize desktopMinimumSize{400, 500};

    virtual void setMinimumSize(QWindow &window, QSize size) = 0;
};

// Desktop: the window manager keeps the window at least this large.
class QtWindowSizer final : public WindowSizer
{
public:
    void setMinimumSize(QWindow &window, QSize size) override;
};
