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

// The default of a program that draws no window; the frame installs the one of its windowing
// system (QtWindowSizer).
class NoWindowSizer final : public WindowSizer
{
public:
    void setMinimumSize(QWindow &, QSize) override {}
};
