#pragma once

// The brightness of the system's status-bar text and icons.
class StatusBar
{
public:
    virtual ~StatusBar() = default;

    // Light text and icons (for a dark page behind them) or dark ones.
    virtual void setLightIcons(bool light) = 0;
};

// This platform's status bar: Android sets the window's light-status-bar flag; desktop windows
// have no status bar, and iOS takes the style from its view controller, so there it does nothing.
class SystemStatusBar final : public StatusBar
{
public:
    void setLightIcons(bool light) override;
};
