#pragma once

#include "phrase_sent.h"

#include <QList>
#include <QString>
#include <boost/json.hpp>

#include <optional>

class JsonWriter;

// One Chinese explanation of a part of speech, with its phrases and example sentences.
class WordExpainItem
{
public:
    WordExpainItem() = default;

    boost::json::object toJson() const;
    // The same text as toJson() serialised, written straight out.
    void writeJson(JsonWriter &out) const;

    const std::optional<QString> &cn() const { return m_cn; }
    const std::optional<QList<PhraseSent>> &phList() const { return m_phList; }
    const std::optional<QList<PhraseSent>> &sentList() const { return m_sentList; }

private:
    friend class WordJsonReader;

    std::optional<QString> m_cn;
    std::optional<QList<PhraseSent>> m_phList;
    std::optional<QList<PhraseSent>> m_sentList;
};
