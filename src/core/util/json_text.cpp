/*
 * Parses JSON text with Boost.JSON's basic_parser driven by a handler that builds values the way
 * the stock parser does, but reconverts each number with a fraction or an exponent from its own
 * text. Because a number may arrive split across several on_number_part calls, the handler gathers
 * the pieces before exactDouble turns them into a value. parse feeds the whole text to the parser
 * in one write_some call and rejects anything after the first value.
 */
#include "util/json_text.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace json = boost::json;

namespace JsonText {

std::optional<double> exactDouble(std::string_view text, double parsed)
{
    double value = 0;
    // std::from_chars in its default general format converts the whole number text with correct
    // rounding.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "1.5" gives 1.5 while a number followed by stray
    // characters does not qualify here.
    if (error == std::errc() && end == text.data() + text.size())
        return value;
    // Out of range: the parser's infinity or zero is the value a reader of the double expects.
    if (error == std::errc::result_out_of_range && !std::isnan(parsed))
        return parsed;
    // Any other failure means the text is not a number at all, which the handler then reports as a
    // syntax error.
    return std::nullopt;
}

namespace {

// Builds the value as boost::json::parser does, but with exact doubles.
class ValueHandler
{
public:
    // basic_parser reads these members from its handler as size limits. Using the containers' own
    // maxima leaves the only limits to the containers themselves.
    static constexpr std::size_t max_array_size = json::array::max_size();
    static constexpr std::size_t max_object_size = json::object::max_size();
    static constexpr std::size_t max_string_size = json::string::max_size();
    static constexpr std::size_t max_key_size = json::string::max_size();

    // Public so that parse can release the finished value from it.
    json::value_stack stack;

    bool on_document_begin(json::error_code &)
    {
        // Clears anything left over from an earlier document before a new one is built.
        stack.reset();
        return true;
    }
    bool on_document_end(json::error_code &) { return true; }
    bool on_object_begin(json::error_code &) { return true; }
    bool on_object_end(std::size_t n, json::error_code &)
    {
        // n is the number of key and value pairs already pushed, which push_object takes off the
        // stack into one object.
        stack.push_object(n);
        return true;
    }
    bool on_array_begin(json::error_code &) { return true; }
    bool on_array_end(std::size_t n, json::error_code &)
    {
        stack.push_array(n);
        return true;
    }
    bool on_key_part(json::string_view s, std::size_t, json::error_code &)
    {
        // Pieces of a key that is split across parts are accumulated here and joined by push_key.
        stack.push_chars(s);
        return true;
    }
    bool on_key(json::string_view s, std::size_t, json::error_code &)
    {
        stack.push_key(s);
        return true;
    }
    bool on_string_part(json::string_view s, std::size_t, json::error_code &)
    {
        stack.push_chars(s);
        return true;
    }
    bool on_string(json::string_view s, std::size_t, json::error_code &)
    {
        stack.push_string(s);
        return true;
    }
    bool on_number_part(json::string_view s, json::error_code &)
    {
        // A number arriving in pieces is accumulated here until its final callback.
        m_number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, json::string_view, json::error_code &)
    {
        // Integers keep the parser's own value; only the gathered text is discarded.
        m_number.clear();
        stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, json::string_view, json::error_code &)
    {
        m_number.clear();
        stack.push_uint64(u);
        return true;
    }
    bool on_double(double d, json::string_view s, json::error_code &ec)
    {
        // The final piece is appended, so m_number now holds the number's complete text.
        m_number.append(s.data(), s.size());
        const std::optional<double> exact = exactDouble(m_number, d);
        // Cleared before any return, so the next number starts from empty even after a failure.
        m_number.clear();
        if (!exact) {
            // Returning false with a syntax error stops the parser, and parse then returns null.
            ec = json::error::syntax;
            return false;
        }
        stack.push_double(*exact);
        return true;
    }
    bool on_bool(bool b, json::error_code &)
    {
        stack.push_bool(b);
        return true;
    }
    bool on_null(json::error_code &)
    {
        stack.push_null();
        return true;
    }
    // basic_parser requires these callbacks; comments add nothing to the value.
    bool on_comment_part(json::string_view, json::error_code &) { return true; }
    bool on_comment(json::string_view, json::error_code &) { return true; }

private:
    std::string m_number;
};

} // namespace

json::value parse(std::string_view text, json::error_code &ec)
{
    // Default options, the same as boost::json::parse uses.
    json::basic_parser<ValueHandler> parser{json::parse_options()};
    // Passing false tells the parser that the text is complete. Parsing stops after one value, so
    // unread input such as the "x" in "[1] x" is left over.
    const std::size_t read = parser.write_some(false, text.data(), text.size(), ec);
    if (!ec && read < text.size())
        ec = json::error::extra_data;
    if (ec)
        return nullptr;
    // Only reached without an error, so the stack holds exactly one finished value.
    return parser.handler().stack.release();
}

json::value parse(std::string_view text)
{
    json::error_code ec;
    json::value value = parse(text, ec);
    // Converts the error code into an exception for callers of the throwing overload.
    if (ec)
        throw boost::system::system_error(ec);
    return value;
}

} // namespace JsonText
