#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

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

// A local wall-clock time as the texts hold it, to the microsecond. Kept as fields, so that reading
// and writing thousands of cached entries needs no time-zone arithmetic; a text without zone
// designator comes back exactly as it was read.
struct LocalTime
{
    int year = 1; // 1..9999: the four digits the texts have room for
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0; // 0..999999

    bool operator==(const LocalTime &) const = default;
};

// Reads "YYYY-MM-DD", optionally followed by "T" (or a space) and "HH:MM[:SS[.fraction]]" and an
// optional zone ("Z", "+HH", "+HHMM", "+HH:MM"). Without a zone the text is local time.
std::optional<Instant> parse(const QString &text);

// The same forms, from UTF-8. None also when the local time falls outside the years 1 to 9999,
// which the written form could not hold.
std::optional<LocalTime> parseLocal(std::string_view text);

// None outside the years 1 to 9999.
std::optional<LocalTime> localTimeOf(const QDateTime &time, int microsecond = 0);
QDateTime toDateTime(const LocalTime &time);

// "YYYY-MM-DDTHH:MM:SS.mmm", plus three more digits when `microsecond` is not zero; empty outside
// the years 1 to 9999.
QString format(const QDateTime &time, int microsecond = 0);
// The same form, appended as UTF-8.
void append(std::string &out, const LocalTime &time);

// Epoch milliseconds of many local times. Each local conversion asks the C library for the time
// zone (on Linux a look at the zone file each time); here a calendar day costs two, and a time on a
// day with one offset throughout is the day's first instant plus its time of day. Days with a
// change of offset are converted time by time, so the result is always toMSecsSinceEpoch()'s.
class EpochMsecs
{
public:
    qint64 of(const QDateTime &time);

private:
    // Julian day -> epoch milliseconds of its midnight, or -1 when the day's offset changes.
    QHash<qint64, qint64> m_dayStarts;
};

} // namespace IsoTime
