#pragma once
// Reading the token fields of a login or refresh reply; a value of the wrong type is a
// ReplyFormatError.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

namespace LoginData {
// Absent for a missing key or null.
std::optional<QString> optionalText(const boost::json::object &data, const char *key);
std::optional<qint64> optionalInteger(const boost::json::object &data, const char *key);
// Missing, null or not an integer fails.
qint64 integer(const boost::json::object &data, const char *key);
bool has(const boost::json::object &data, const char *key);
} // namespace LoginData
