#pragma once
// A time that stands still until the test moves it.
#include "platform/time_source.h"

#include <optional>

class SettableTimeSource final : public TimeSource
{
public:
    explicit SettableTimeSource(QDateTime now) : m_now(std::move(now)) {}

    QDateTime now() const override { return m_now; }
    qint64 nowMs() const override { return m_now.toMSecsSinceEpoch(); }

    void set(QDateTime now) { m_now = std::move(now); }
    void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now;
};

namespace testsupport {
// Gives Clock a settable time standing at `now`; std::nullopt gives it back the system's.
void setClock(std::optional<QDateTime> now);
// Moves a settable time forward; without one, first fixes the time at the present.
void advanceClock(qint64 ms);
} // namespace testsupport
