#pragma once

#include <QDateTime>

// Where the clock takes the current time from.
class TimeSource
{
public:
    virtual ~TimeSource() = default;
    // Local time.
    virtual QDateTime now() const = 0;
    virtual qint64 nowMs() const = 0;
};

// The system's time.
class SystemTimeSource final : public TimeSource
{
public:
    QDateTime now() const override;
    qint64 nowMs() const override;
};
