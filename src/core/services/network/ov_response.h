#pragma once
// The unpacked reply envelope.
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

struct OVResponse
{
    std::optional<boost::json::value> data;
    std::optional<QString> errorCode;
    std::optional<QString> m_message;
    std::optional<QString> requestId;

    const std::optional<QString> &message() const { return m_message; }

    // A missing key or JSON null gives an absent field; a present "error_code", "error_message"
    // or "requestId" that is not a text is a JsonFormatError.
    static OVResponse fromMap(const boost::json::object &map);
    // The same, taking "data" over without copying it.
    static OVResponse fromMap(boost::json::object &&map);
    // "{data: …, error_code: …, message: …, requestId: …}", absent values as null.
    QString toString() const;
};
