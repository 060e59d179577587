/*
 * Keeps one replaceable time source, the system's by default, and every Clock call reads it.
 */
#include "platform/clock.h"

#include "platform/time_source.h"

namespace {
std::shared_ptr<const TimeSource> &source()
{
    // Made on first use, so a setSource call before any read still takes effect.
    static std::shared_ptr<const TimeSource> current = std::make_shared<SystemTimeSource>();
    return current;
}
} // namespace

QDateTime Clock::now()
{
    return source()->now();
}

qint64 Clock::nowMs()
{
    return source()->nowMs();
}

void Clock::setSource(std::shared_ptr<const TimeSource> source)
{
    ::source() = source ? std::move(source) : std::make_shared<SystemTimeSource>();
}
