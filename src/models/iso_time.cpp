/*
 * Reads and writes the date-time texts of records. parse matches the whole text with one pattern
 * and builds the date and the time separately, so an impossible day or hour is refused. It then
 * applies Z, a numeric offset or local time, and returns the moment in local time with the
 * sub-millisecond digits split off. format writes local time to the millisecond and appends those
 * digits again.
 */
#include "iso_time.h"

#include <QRegularExpression>

namespace IsoTime {

std::optional<Instant> parse(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?)"
        R"(\s*(?:([Zz])|([+-])(\d{2})(?::?(\d{2}))?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;

    const auto number = [&m](int group) { return m.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    if (!date.isValid())
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, millisecond = 0, microsecond = 0;
    if (m.hasCaptured(4)) {
        hour = number(4);
        minute = number(5);
        second = m.hasCaptured(6) ? number(6) : 0;
        if (m.hasCaptured(7)) {
            // Digits beyond the microseconds are dropped.
            const QString digits = m.captured(7).left(6).leftJustified(6, QLatin1Char('0'));
            millisecond = QStringView(digits).left(3).toInt();
            microsecond = QStringView(digits).mid(3).toInt();
        }
    }
    const QTime time(hour, minute, second, millisecond);
    if (!time.isValid())
        return std::nullopt;

    QDateTime result;
    if (m.hasCaptured(8)) {
        result = QDateTime(date, time, Qt::UTC);
    } else if (m.hasCaptured(9)) {
        const int hours = number(10);
        const int minutes = m.hasCaptured(11) ? number(11) : 0;
        // The pattern accepts any two digits, so offsets such as +24 or +05:60 are refused here.
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const int sign = m.capturedView(9) == u"-" ? -1 : 1;
        result = QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
    } else {
        result = QDateTime(date, time, Qt::LocalTime);
    }
    if (!result.isValid())
        return std::nullopt;
    return Instant{result.toLocalTime(), microsecond, m.hasCaptured(8) || m.hasCaptured(9)};
}

QString format(const QDateTime &time, int microsecond)
{
    QString text = time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    // Only 1 to 999 is appended, padded to three digits: a time ending in .123 with 42 gives
    // .123042; other values are ignored.
    if (microsecond > 0 && microsecond < 1000)
        text += QStringLiteral("%1").arg(microsecond, 3, 10, QLatin1Char('0'));
    return text;
}

} // namespace IsoTime
