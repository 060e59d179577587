/*
 * Reads and writes ISO-8601 time texts by hand with a small scanner, and uses QDate, QTime and
 * QDateTime only for validation and zone conversion. scan() is the one parser behind parse() and
 * parseLocal(); it yields the written fields plus an optional offset. The sub-millisecond digits
 * travel beside QDateTime, and append() writes the fields directly. EpochMsecs caches one midnight
 * per calendar day to avoid repeated zone lookups.
 */
#include "iso_time.h"

namespace IsoTime {

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// The fields of a text as written, before any zone is applied.
struct Fields
{
    LocalTime local;
    std::optional<int> offsetSeconds; // none: local time
};

class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    bool accept(char c)
    {
        if (atEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }
    bool acceptAny(std::string_view set)
    {
        if (atEnd() || set.find(m_text[m_pos]) == std::string_view::npos)
            return false;
        ++m_pos;
        return true;
    }
    bool peekDigit() const { return !atEnd() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9'; }
    // Exactly `count` digits.
    bool digits(int count, int &value)
    {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (!peekDigit())
                return false;
            value = value * 10 + (m_text[m_pos++] - '0');
        }
        return true;
    }
    // One or more digits of a fraction, as microseconds; digits beyond the sixth are dropped.
    bool fraction(int &microsecond)
    {
        if (!peekDigit())
            return false;
        microsecond = 0;
        int scale = 100000;
        while (peekDigit()) {
            microsecond += (m_text[m_pos++] - '0') * scale;
            scale /= 10;
        }
        return true;
    }
    void skipSpaces()
    {
        while (acceptAny(" \t\n\r\f\v")) {
        }
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

std::optional<Fields> scan(std::string_view text)
{
    Scanner s(text);
    Fields f;
    LocalTime &t = f.local;
    // The date part is mandatory and fixed-width, so "2024-3-01" fails on the month.
    if (!s.digits(4, t.year) || !s.accept('-') || !s.digits(2, t.month) || !s.accept('-') || !s.digits(2, t.day))
        return std::nullopt;
    // Without a separator, the time fields keep their zero defaults, that is, midnight.
    if (s.acceptAny("Tt ")) {
        if (!s.digits(2, t.hour) || !s.accept(':') || !s.digits(2, t.minute))
            return std::nullopt;
        if (s.accept(':')) {
            if (!s.digits(2, t.second))
                return std::nullopt;
            // A dot or comma must be followed by at least one digit.
            if (s.acceptAny(".,") && !s.fraction(t.microsecond))
                return std::nullopt;
        }
    }
    // Whitespace may sit between the time and its zone, and may also trail a text that has no
    // zone.
    s.skipSpaces();
    if (s.acceptAny("Zz")) {
        f.offsetSeconds = 0;
    } else if (!s.atEnd()) {
        const bool minus = s.accept('-');
        if (!minus && !s.accept('+'))
            return std::nullopt;
        int hours = 0, minutes = 0;
        if (!s.digits(2, hours))
            return std::nullopt;
        // Minutes are optional, with or without a colon: "+05", "+0530" and "+05:30" are all read.
        if (s.accept(':') || s.peekDigit()) {
            if (!s.digits(2, minutes))
                return std::nullopt;
        }
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // "+05:30" gives 19800 seconds and "-01:30" gives -5400.
        f.offsetSeconds = (minus ? -1 : 1) * (hours * 3600 + minutes * 60);
    }
    if (!s.atEnd())
        return std::nullopt;
    // Ranges are checked only here: "2023-02-30" or hour 24 pass the digit checks but are
    // rejected.
    if (!QDate::isValid(t.year, t.month, t.day) || !QTime::isValid(t.hour, t.minute, t.second))
        return std::nullopt;
    return f;
}

QDate dateOf(const LocalTime &t)
{
    return QDate(t.year, t.month, t.day);
}

QTime timeOf(const LocalTime &t)
{
    return QTime(t.hour, t.minute, t.second, t.microsecond / 1000);
}

void appendDigits(std::string &out, int value, int count)
{
    // Digits are filled from the right, so 7 with count 2 becomes "07"; count must fit the
    // four-byte buffer.
    char buffer[4];
    for (int i = count - 1; i >= 0; --i) {
        buffer[i] = char('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, std::size_t(count));
}

} // namespace

std::optional<Instant> parse(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::optional<Fields> f = scan(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (!f)
        return std::nullopt;
    // An offset of zero still counts as a zone, since the test is for presence, not value.
    const QDateTime result = f->offsetSeconds
        ? QDateTime(dateOf(f->local), timeOf(f->local), Qt::OffsetFromUTC, *f->offsetSeconds)
        : QDateTime(dateOf(f->local), timeOf(f->local), Qt::LocalTime);
    if (!result.isValid())
        return std::nullopt;
    // The milliseconds live in the QDateTime through timeOf, and only the remaining digits are
    // kept here: .123456 gives 123 ms there and 456 here.
    return Instant{result.toLocalTime(), f->local.microsecond % 1000, f->offsetSeconds.has_value()};
}

std::optional<LocalTime> parseLocal(std::string_view text)
{
    const std::optional<Fields> f = scan(text);
    if (!f)
        return std::nullopt;
    // A text without a zone skips QDateTime entirely, so it comes back exactly as written.
    if (!f->offsetSeconds)
        return f->local;
    const QDateTime zoned(dateOf(f->local), timeOf(f->local), Qt::OffsetFromUTC, *f->offsetSeconds);
    if (!zoned.isValid())
        return std::nullopt;
    return localTimeOf(zoned, f->local.microsecond % 1000);
}

std::optional<LocalTime> localTimeOf(const QDateTime &time, int microsecond)
{
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    const QTime clock = local.time();
    if (!local.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
        return std::nullopt;
    // Rejoins the milliseconds and the separate sub-millisecond part: 123 ms plus 456 gives
    // 123456.
    return LocalTime{date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second(),
                     clock.msec() * 1000 + microsecond};
}

QDateTime toDateTime(const LocalTime &time)
{
    return QDateTime(dateOf(time), timeOf(time), Qt::LocalTime);
}

QString format(const QDateTime &time, int microsecond)
{
    const std::optional<LocalTime> local = localTimeOf(time, microsecond);
    // localTimeOf checks the year range; outside it, the result is an empty QString.
    if (!local)
        return QString();
    std::string text;
    append(text, *local);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

void append(std::string &out, const LocalTime &t)
{
    appendDigits(out, t.year, 4);
    out.push_back('-');
    appendDigits(out, t.month, 2);
    out.push_back('-');
    appendDigits(out, t.day, 2);
    out.push_back('T');
    appendDigits(out, t.hour, 2);
    out.push_back(':');
    appendDigits(out, t.minute, 2);
    out.push_back(':');
    appendDigits(out, t.second, 2);
    out.push_back('.');
    // Microsecond 123456 writes ".123456"; 5000 writes only ".005", because its last three digits
    // are zero.
    appendDigits(out, t.microsecond / 1000, 3);
    if (t.microsecond % 1000 != 0)
        appendDigits(out, t.microsecond % 1000, 3);
}

qint64 EpochMsecs::of(const QDateTime &time)
{
    // Only valid local times use the day cache; anything else converts directly.
    if (time.timeSpec() != Qt::LocalTime || !time.isValid())
        return time.toMSecsSinceEpoch();
    const QDate date = time.date();
    auto day = m_dayStarts.constFind(date.toJulianDay());
    if (day == m_dayStarts.constEnd()) {
        constexpr qint64 kLastMsecOfDay = 24 * 3600 * 1000 - 1;
        const qint64 first = QDateTime(date, QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
        const qint64 last = QDateTime(date, QTime(23, 59, 59, 999), Qt::LocalTime).toMSecsSinceEpoch();
        // If midnight to 23:59:59.999 spans exactly one day less a millisecond, the offset is
        // taken as constant and midnight is stored. A day with any other span, such as one where
        // the clocks move an hour, stores -1.
        day = m_dayStarts.insert(date.toJulianDay(), last - first == kLastMsecOfDay ? first : -1);
    }
    if (*day == -1)
        return time.toMSecsSinceEpoch();
    // A day whose midnight is M gives M plus 45000000 for 12:30:00.
    return *day + time.time().msecsSinceStartOfDay();
}

} // namespace IsoTime
