#include "clock.h"

namespace {
std::optional<QDateTime> &fixedNow()
{
    static std::optional<QDateTime> value;
    return value;
}
} // namespace

QDateTime Clock::now()
{
    return fixedNow() ? *fixedNow() : QDateTime::currentDateTime();
}

void Clock::setNowForTesting(std::optional<QDateTime> now)
{
    fixedNow() = std::move(now);
}

void Clock::advanceForTesting(qint64 ms)
{
    fixedNow() = now().addMSecs(ms);
}
