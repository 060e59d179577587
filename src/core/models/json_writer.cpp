/*
 * Builds compact JSON text into the string it is given, either token by token or from a whole
 * Boost.JSON value. A single m_needsComma flag carries the state between calls. Every value or key
 * first calls separate(); openings and keys clear the flag so the next item follows directly, and
 * closings set it. Strings are escaped through a byte table, and QString input is first encoded to
 * UTF-8 through a reusable encoder and scratch buffer.
 */
#include "json_writer.h"

#include <boost/json/serializer.hpp>

#include <array>
#include <charconv>
#include <cmath>

namespace {

// What a byte becomes inside a JSON text: 0 for itself, else the letter of its short escape, or
// 'u' for \u00XX.
constexpr std::array<char, 256> kEscapes = [] {
    // Only control bytes, the quote and the backslash are marked; every other byte, including
    // UTF-8 lead and continuation bytes, is copied as it is.
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[std::size_t(c)] = 'u';
    table['\b'] = 'b';
    table['\t'] = 't';
    table['\n'] = 'n';
    table['\f'] = 'f';
    table['\r'] = 'r';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}();

std::size_t firstToEscape(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (kEscapes[static_cast<unsigned char>(text[i])])
            return i;
    }
    return std::string_view::npos;
}

void appendEscaped(std::string &out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t start = 0;
    for (std::size_t i = firstToEscape(text, 0); i != std::string_view::npos; i = firstToEscape(text, start)) {
        out.append(text.data() + start, i - start);
        const auto c = static_cast<unsigned char>(text[i]);
        const char escape = kEscapes[c];
        out.push_back('\\');
        out.push_back(escape);
        if (escape == 'u') {
            out.append("00");
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xf]);
        }
        start = i + 1;
    }
    // Copies the tail after the last escape, or the whole text when none was found.
    out.append(text.data() + start, text.size() - start);
}

} // namespace

std::string JsonWriter::serialize(const boost::json::value &value)
{
    std::string out;
    JsonWriter writer(out);
    writer.value(value);
    return out;
}

// The first item after an opening or a key gets no comma; every later item does.
void JsonWriter::separate()
{
    if (m_needsComma)
        m_out.push_back(',');
    m_needsComma = true;
}

void JsonWriter::open(char bracket)
{
    separate();
    m_out.push_back(bracket);
    m_needsComma = false;
}

void JsonWriter::close(char bracket)
{
    m_out.push_back(bracket);
    m_needsComma = true;
}

// The name is copied without escaping, so it must contain no quote, backslash or control byte.
void JsonWriter::key(std::string_view name)
{
    separate();
    m_out.push_back('"');
    m_out.append(name);
    m_out.append("\":");
    m_needsComma = false;
}

void JsonWriter::key(QStringView name)
{
    separate();
    appendString(name);
    m_out.push_back(':');
    m_needsComma = false;
}

void JsonWriter::null()
{
    separate();
    m_out.append("null");
}

void JsonWriter::boolean(bool value)
{
    separate();
    m_out.append(value ? "true" : "false");
}

void JsonWriter::boolean(const std::optional<bool> &value)
{
    if (value)
        boolean(*value);
    else
        null();
}

// Twenty-four bytes hold any int64, whose longest form, with the sign, is twenty characters.
void JsonWriter::integer(std::int64_t value)
{
    separate();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
}

void JsonWriter::integer(const std::optional<std::int64_t> &value)
{
    if (value)
        integer(*value);
    else
        null();
}

void JsonWriter::string(const QString &text)
{
    separate();
    appendString(text);
}

void JsonWriter::string(const std::optional<QString> &text)
{
    if (text)
        string(*text);
    else
        null();
}

void JsonWriter::utf8String(std::string_view text)
{
    separate();
    appendString(text);
}

void JsonWriter::time(const IsoTime::LocalTime &time)
{
    // No escaping is needed, since IsoTime::append writes only digits and the characters - T : .
    separate();
    m_out.push_back('"');
    IsoTime::append(m_out, time);
    m_out.push_back('"');
}

void JsonWriter::value(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        null();
        return;
    case boost::json::kind::bool_:
        boolean(value.get_bool());
        return;
    case boost::json::kind::int64:
        integer(value.get_int64());
        return;
    // Unsigned values above the int64 range take their own path but are written the same way.
    case boost::json::kind::uint64: {
        separate();
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get_uint64());
        m_out.append(buffer, result.ptr);
        return;
    }
    case boost::json::kind::double_: {
        separate();
        const double d = value.get_double();
        // NaN has no JSON form, and Boost.JSON's "NaN" would make the whole text unreadable.
        if (std::isnan(d)) {
            m_out.append("null");
            return;
        }
        if (std::isinf(d)) {
            // Writes out-of-range literals in place of infinity, which JSON cannot spell.
            m_out.append(d < 0 ? "-1e99999" : "1e99999");
            return;
        }
        // Rare in the records: Boost.JSON's own shortest form.
        boost::json::serializer serializer;
        serializer.reset(&value);
        char buffer[64];
        // read() fills at most the buffer on each call, so a long form arrives in pieces.
        while (!serializer.done())
            m_out.append(serializer.read(buffer));
        return;
    }
    case boost::json::kind::string: {
        const boost::json::string &s = value.get_string();
        utf8String(std::string_view(s.data(), s.size()));
        return;
    }
    case boost::json::kind::array:
        beginArray();
        for (const boost::json::value &element : value.get_array())
            this->value(element);
        endArray();
        return;
    case boost::json::kind::object:
        beginObject();
        // Member keys are written inline rather than through key(), so they are escaped as UTF-8
        // and need no QString.
        for (const boost::json::key_value_pair &member : value.get_object()) {
            separate();
            appendString(std::string_view(member.key().data(), member.key().size()));
            m_out.push_back(':');
            m_needsComma = false;
            this->value(member.value());
        }
        endObject();
        return;
    }
}

void JsonWriter::appendString(std::string_view utf8)
{
    m_out.push_back('"');
    appendEscaped(m_out, utf8);
    m_out.push_back('"');
}

void JsonWriter::appendString(QStringView text)
{
    // Encoded into a scratch buffer that grows without being cleared, then escaped into the text.
    const qsizetype needed = m_encoder.requiredSpace(text.size());
    if (m_scratch.size() < needed)
        m_scratch.resize(needed);
    const char *end = m_encoder.appendToBuffer(m_scratch.data(), text);
    std::string_view encoded(m_scratch.constData(), std::size_t(end - m_scratch.constData()));
    QByteArray fallback;
    // resetState clears the error so the shared encoder can serve the next string.
    if (m_encoder.hasError()) {
        // A lone surrogate half: written as QString::toUtf8() writes it, as before.
        m_encoder.resetState();
        fallback = text.toUtf8();
        encoded = std::string_view(fallback.constData(), std::size_t(fallback.size()));
    }
    appendString(encoded);
}
