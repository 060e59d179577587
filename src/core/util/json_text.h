#pragma once
// Reading JSON text with numbers read exactly. Boost.JSON 1.81 converts a number with a fraction
// or an exponent with a fast method that can be off in the last digit (1.1111111111111131E17
// reads back as ...133E17) and reads 0e400 as NaN; here every such number is converted from its
// text with correct rounding instead.
#include <boost/json/error.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string_view>

namespace JsonText {

// As boost::json::parse with the default options; a number that reads as no number at all is a
// syntax error. On error ec is set and the value is null.
boost::json::value parse(std::string_view text, boost::json::error_code &ec);
// The same, throwing boost::system::system_error.
boost::json::value parse(std::string_view text);

// The double the text of a JSON number stands for, correctly rounded; beyond the range of double
// it is infinite (or zero), as the parser's own value. `parsed` is what the parser made of it.
// Absent when the text makes no number.
std::optional<double> exactDouble(std::string_view text, double parsed);

} // namespace JsonText
