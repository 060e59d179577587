#pragma once

#include "word_pos.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <boost/json.hpp>

#include <optional>

class FormCategory;
class FormCategoryFilterSection;

// One inflected form of a lexeme, tagged with its grammar attributes. Immutable once read.
class WordForm
{
public:
    // Reads one item of the "word.forms" result. Every value must be a text; anything else (null
    // included) throws JsonFormatError. Only a missing key is allowed.
    static WordForm fromJSON(const WordPosPtr &wordPos, const boost::json::value &json);
    static WordForm fromJSON(const WordPosPtr &wordPos, const boost::json::object &json);

    const WordPosPtr &wordPos() const { return m_wordPos; }
    const std::optional<QString> &w() const { return m_w; }
    const std::optional<QString> &cas() const { return m_cas; }
    const std::optional<QString> &num() const { return m_num; }
    const std::optional<QString> &prn() const { return m_prn; }
    const std::optional<QString> &gndr() const { return m_gndr; }
    const std::optional<QString> &inf() const { return m_inf; }
    // Distinct, in first-seen order.
    const QStringList &tags() const { return m_tags; }
    const QHash<QString, QString> &attributes() const { return m_attributes; }

    // The personal pronoun of a verb form or the article of an adjective form; "" for the weak
    // declension; none otherwise.
    std::optional<QString> leading() const;
    bool isObsolete() const;
    bool isNullInSection(const FormCategoryFilterSection &section) const;
    // A form without a value (or with an empty one) belongs to the category of the empty value.
    bool belongsToCategory(const FormCategory &category) const;

private:
    WordPosPtr m_wordPos;
    std::optional<QString> m_w;
    std::optional<QString> m_cas;
    std::optional<QString> m_num;
    std::optional<QString> m_prn;
    std::optional<QString> m_gndr;
    std::optional<QString> m_inf;
    QStringList m_tags;
    QHash<QString, QString> m_attributes;
};
