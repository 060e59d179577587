/*
 * Builds an OVResponse from the error_code, error_message, requestId and data keys of a reply
 * object, and renders it as one line of text.
 */
#include "services/network/ov_response.h"

#include "services/network/service_errors.h"

#include <boost/json/serialize.hpp>

namespace {

std::optional<QString> optionalText(const boost::json::object &map, const char *key)
{
    const auto *value = map.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw ReplyFormatError(QStringLiteral("reply key \"%1\" is not a text").arg(QLatin1String(key)));
    const auto &s = value->get_string();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

OVResponse OVResponse::fromMap(const boost::json::object &map)
{
    // Copies the object so that the rvalue overload can move its data out.
    return fromMap(boost::json::object(map));
}

OVResponse OVResponse::fromMap(boost::json::object &&map)
{
    OVResponse response;
    response.errorCode = optionalText(map, "error_code");
    response.m_message = optionalText(map, "error_message");
    response.requestId = optionalText(map, "requestId");
    // Missing and null data both leave data absent; otherwise the value is moved out of the map,
    // which the caller no longer needs.
    if (auto *data = map.if_contains("data"); data && !data->is_null())
        response.data = std::move(*data);
    return response;
}

QString OVResponse::toString() const
{
    const QString null = QStringLiteral("null");
    const QString dataText = data ? QString::fromStdString(boost::json::serialize(*data)) : null;
    // Absent fields print as null: data {"a":1} with nothing else gives {data: {"a":1},
    // error_code: null, message: null, requestId: null}.
    return QStringLiteral("{data: %1, error_code: %2, message: %3, requestId: %4}")
        .arg(dataText, errorCode.value_or(null), m_message.value_or(null), requestId.value_or(null));
}
