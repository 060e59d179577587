#pragma once

#include <QDateTime>

#include <memory>

class TimeSource;

// The one source of the current time for the whole program.
class Clock
{
public:
    // Local time.
    static QDateTime now();
    static qint64 nowMs();
    // Takes the time from this source from now on; nullptr: the system's (the default).
    static void setSource(std::shared_ptr<const TimeSource> source);
};
