#pragma once

#include <QDateTime>

#include <optional>

// The one source of the current time; tests set it.
class Clock
{
public:
    // Local time.
    static QDateTime now();
    static qint64 nowMs();
    static void setNowForTesting(std::optional<QDateTime> now);
    // Moves a time set for testing forward; without one, fixes the time at now + ms first.
    static void advanceForTesting(qint64 ms);
};
