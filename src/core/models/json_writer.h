#pragma once

#include "iso_time.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Writes JSON text straight into a string, byte for byte as Boost.JSON's serializer writes the same
// values (escapes, number forms), so that thousands of records are written without building a
// document tree for each. One difference: a number beyond the double range, which Boost.JSON
// writes as Infinity (not JSON), is written as 1e99999, which reads back as the same number.
class JsonWriter
{
public:
    explicit JsonWriter(std::string &out) : m_out(out) {}

    // A whole value as text.
    static std::string serialize(const boost::json::value &value);

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // A key the record names itself: plain ASCII without characters to escape.
    void key(std::string_view name);
    // A key taken from data.
    void key(QStringView name);

    void null();
    void boolean(bool value);
    void boolean(const std::optional<bool> &value);
    void integer(std::int64_t value);
    void integer(const std::optional<std::int64_t> &value);
    void string(const QString &text);
    void string(const std::optional<QString> &text);
    void utf8String(std::string_view text);
    void time(const IsoTime::LocalTime &time);
    void value(const boost::json::value &value);

private:
    void separate();
    void open(char bracket);
    void close(char bracket);
    void appendString(QStringView text);
    void appendString(std::string_view utf8);

    std::string &m_out;
    bool m_needsComma = false;
    QStringEncoder m_encoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
    QByteArray m_scratch;
};
