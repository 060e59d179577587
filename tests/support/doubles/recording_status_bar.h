#pragma once
// A status bar that records each brightness it is given.
#include "platform/status_bar.h"

#include <QList>

class RecordingStatusBar final : public StatusBar
{
public:
    QList<bool> lightIcons;

    void setLightIcons(bool light) override { lightIcons.append(light); }
};
