#include "clock.h"

#include <limits>

namespace {
std::optional<QDateTime> &fixedNow()
{
    static std::optional<QDateTime> value;
    return value;
}
} // namespace

QDateTime Clock::now()
{
    if (fixedNow())
        return *fixedNow();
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

qint64 Clock::nowMs()
{
    return fixedNow() ? fixedNow()->toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

void Clock::setNowForTesting(std::optional<QDateTime> now)
{
    fixedNow() = std::move(now);
}

void Clock::advanceForTesting(qint64 ms)
{
    fixedNow() = now().addMSecs(ms);
}
