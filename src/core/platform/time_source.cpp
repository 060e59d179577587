#include "platform/time_source.h"

#include <limits>

QDateTime SystemTimeSource::now() const
{
    // Turning the system time into local time consults the time zone each time (a file check),
    // and bulk work such as stamping cache entries asks many times within one millisecond.
    thread_local qint64 cachedMs = std::numeric_limits<qint64>::min();
    thread_local QDateTime cached;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms != cachedMs) {
        cached = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
        cachedMs = ms;
    }
    return cached;
}

qint64 SystemTimeSource::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}
