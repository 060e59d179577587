/*
 * Implements the field readers declared in the header. Every optional reader treats a missing key
 * or null as absent through present(), and the required readers turn absent into a JsonFormatError
 * through fail(). Text crosses between QString and Boost.JSON as UTF-8 bytes with an explicit
 * length.
 */
#include "util/json_fields.h"

#include <limits>
#include <string>

namespace JsonFields {

void fail(std::string_view record, std::string_view key, std::string_view expected)
{
    std::string message;
    // For example, record "Word", key "id" and expected "a text" give: Word: "id" must be a text.
    message.append(record).append(": \"").append(key).append("\" must be ").append(expected);
    throw JsonFormatError(message);
}

QString toQString(boost::json::string_view s)
{
    // The length is passed explicitly because a Boost.JSON string_view need not end in a NUL, and
    // embedded NULs are kept.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

boost::json::string toJsonString(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return boost::json::string(utf8.constData(), std::size_t(utf8.size()));
}

boost::json::value textOrNull(const std::optional<QString> &s)
{
    // An absent text becomes JSON null, as deviceInfo needs for its "id" and "device" fields.
    if (!s)
        return nullptr;
    return toJsonString(*s);
}

const boost::json::object &requireObject(const boost::json::value &v, std::string_view record)
{
    if (!v.is_object()) {
        std::string message;
        message.append(record).append(": must be a JSON object");
        throw JsonFormatError(message);
    }
    return v.get_object();
}

const boost::json::value *present(const boost::json::object &o, std::string_view key)
{
    const boost::json::value *v = o.if_contains(key);
    // A key holding JSON null is reported the same way as a missing key.
    return v && !v->is_null() ? v : nullptr;
}

QString requireText(const boost::json::object &o, std::string_view key, std::string_view record)
{
    // Uses if_contains rather than present(), so a null value fails here as "a text" instead of
    // reading as absent.
    const boost::json::value *v = o.if_contains(key);
    if (!v || !v->is_string())
        fail(record, key, "a text");
    return toQString(v->get_string());
}

std::optional<QString> optText(const boost::json::object &o, std::string_view key, std::string_view record)
{
    const boost::json::value *v = present(o, key);
    if (!v)
        return std::nullopt;
    // A present value of another type, such as a number, is an error rather than absent.
    if (!v->is_string())
        fail(record, key, "a text or null");
    return toQString(v->get_string());
}

qint64 requireInt(const boost::json::object &o, std::string_view key, std::string_view record)
{
    // A missing or null key fails as "an integer". A value of a wrong type already fails inside
    // optInt with "an integer or null".
    const std::optional<qint64> value = optInt(o, key, record);
    if (!value)
        fail(record, key, "an integer");
    return *value;
}

std::optional<qint64> optInt(const boost::json::object &o, std::string_view key, std::string_view record)
{
    const boost::json::value *v = present(o, key);
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    // An unsigned value is accepted only up to the qint64 maximum, so 9223372036854775808 fails.
    // Any double, even 3.0, fails as well.
    if (v->is_uint64() && v->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(v->get_uint64());
    // fail never returns, so control does not fall off the end of the function.
    fail(record, key, "an integer or null");
}

std::optional<QString> textIn(const boost::json::value *v)
{
    // Never throws: a missing value or one of any other type simply yields no text.
    if (!v || !v->is_string())
        return std::nullopt;
    return toQString(v->get_string());
}

} // namespace JsonFields
