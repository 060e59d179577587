/*
 * Builds an OVResponse from a decoded reply object by reading the three text fields through
 * JsonFields and taking "data" over, and renders a response as text for debug output.
 */
#include "services/network/ov_response.h"

#include "util/json_fields.h"

#include <boost/json/serialize.hpp>

OVResponse OVResponse::fromMap(const boost::json::object &map)
{
    // The copy overload makes its own object and hands it to the move overload, so both follow one
    // set of rules.
    return fromMap(boost::json::object(map));
}

OVResponse OVResponse::fromMap(boost::json::object &&map)
{
    OVResponse response;
    response.errorCode = JsonFields::optText(map, "error_code", "reply");
    response.m_message = JsonFields::optText(map, "error_message", "reply");
    response.requestId = JsonFields::optText(map, "requestId", "reply");
    // A "data" of JSON null counts as absent, so a response holds data only when there is a value
    // to pass on.
    if (auto *data = map.if_contains("data"); data && !data->is_null())
        response.data = std::move(*data);
    return response;
}

QString OVResponse::toString() const
{
    const QString null = QStringLiteral("null");
    const QString dataText = data ? QString::fromStdString(boost::json::serialize(*data)) : null;
    return QStringLiteral("{data: %1, error_code: %2, message: %3, requestId: %4}")
        .arg(dataText, errorCode.value_or(null), m_message.value_or(null), requestId.value_or(null));
}
