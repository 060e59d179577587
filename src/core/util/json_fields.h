#pragma once
// The readers of typed fields of a JSON object, and the UTF-8 conversions between Boost.JSON
// strings and QString, shared by the service client, the records and the caches.
// A missing key or JSON null is "absent"; a value of any other unexpected type raises
// JsonFormatError "<record>: "<key>" must be <expected>".
#include "util/json_format_error.h"

#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string_view>

namespace JsonFields {

[[noreturn]] void fail(std::string_view record, std::string_view key, std::string_view expected);

QString toQString(boost::json::string_view s);
boost::json::string toJsonString(const QString &s);
boost::json::value textOrNull(const std::optional<QString> &s);

const boost::json::object &requireObject(const boost::json::value &v, std::string_view record);

// The value under key, or nullptr when the key is missing or null.
const boost::json::value *present(const boost::json::object &o, std::string_view key);

QString requireText(const boost::json::object &o, std::string_view key, std::string_view record);
std::optional<QString> optText(const boost::json::object &o, std::string_view key, std::string_view record);
qint64 requireInt(const boost::json::object &o, std::string_view key, std::string_view record);
std::optional<qint64> optInt(const boost::json::object &o, std::string_view key, std::string_view record);

// For readers that take anything but a text as no text: the text v holds, absent otherwise.
std::optional<QString> textIn(const boost::json::value *v);

} // namespace JsonFields
