#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The time texts of the JSON records and cache files: local time, extended ISO-8601, milliseconds,
// no zone designator. QDateTime stops at milliseconds, so a finer fraction read from a file is kept
// beside it and written back unchanged.
namespace IsoTime {

struct Instant
{
    QDateTime time;     // local time
    int microsecond = 0; // 0..999, below the milliseconds of `time`
    bool hasZone = false; // the text named a zone ("Z" or an offset)
};

// Reads "YYYY-MM-DD", optionally followed by "T" (or a space) and "HH:MM[:SS[.fraction]]" and an
// optional zone ("Z", "+HH", "+HHMM", "+HH:MM"). Without a zone the text is local time.
std::optional<Instant> parse(const QString &text);

// "YYYY-MM-DDTHH:MM:SS.mmm", plus three more digits when `microsecond` is not zero.
QString format(const QDateTime &time, int microsecond = 0);

} // namespace IsoTime
