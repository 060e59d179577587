/*
 * Reads optional and required fields of a reply object. A missing key and JSON null are both
 * treated as absent, and a present value of the wrong type throws ReplyFormatError.
 */
#include "services/auth/login_data.h"

#include "services/network/service_errors.h"

#include <limits>

namespace LoginData {

bool has(const boost::json::object &data, const char *key)
{
    const auto *value = data.if_contains(key);
    return value && !value->is_null();
}

std::optional<QString> optionalText(const boost::json::object &data, const char *key)
{
    if (!has(data, key))
        return std::nullopt;
    const auto &value = data.at(key);
    if (!value.is_string())
        throw ReplyFormatError(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    const auto &s = value.get_string();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::optional<qint64> optionalInteger(const boost::json::object &data, const char *key)
{
    if (!has(data, key))
        return std::nullopt;
    const auto &value = data.at(key);
    if (value.is_int64())
        return value.get_int64();
    // Unsigned numbers count only when they fit into qint64; anything larger, a double or a text
    // throws.
    if (value.is_uint64() && value.get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(value.get_uint64());
    throw ReplyFormatError(QStringLiteral("\"%1\" is not an integer").arg(QLatin1String(key)));
}

qint64 integer(const boost::json::object &data, const char *key)
{
    // A wrong type already throws inside optionalInteger, so only a missing key or null reaches
    // the check below.
    const auto value = optionalInteger(data, key);
    if (!value)
        throw ReplyFormatError(QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
    return *value;
}

} // namespace LoginData
