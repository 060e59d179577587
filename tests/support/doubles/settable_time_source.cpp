#include "support/doubles/settable_time_source.h"

#include "platform/clock.h"

#include <memory>

namespace {
// The time given to Clock, while it is a settable one.
std::shared_ptr<SettableTimeSource> &installed()
{
    static std::shared_ptr<SettableTimeSource> source;
    return source;
}
} // namespace

namespace testsupport {

void setClock(std::optional<QDateTime> now)
{
    if (!now) {
        installed().reset();
        Clock::setSource(nullptr);
        return;
    }
    installed() = std::make_shared<SettableTimeSource>(std::move(*now));
    Clock::setSource(installed());
}

void advanceClock(qint64 ms)
{
    if (!installed())
        setClock(Clock::now());
    installed()->advance(ms);
}

} // namespace testsupport
