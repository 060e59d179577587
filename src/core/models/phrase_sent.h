#pragma once

#include <QString>
#include <boost/json.hpp>

#include <optional>

class JsonWriter;

// A German text with its Chinese translation: a phrase or an example sentence. Immutable once read.
class PhraseSent
{
public:
    PhraseSent() = default;
    PhraseSent(std::optional<QString> de, std::optional<QString> cn) : m_de(std::move(de)), m_cn(std::move(cn)) {}

    boost::json::object toJson() const;
    // The same text as toJson() serialised, written straight out.
    void writeJson(JsonWriter &out) const;

    const std::optional<QString> &de() const { return m_de; }
    const std::optional<QString> &cn() const { return m_cn; }

private:
    std::optional<QString> m_de;
    std::optional<QString> m_cn;
};
