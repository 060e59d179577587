#pragma once

#include "pos.h"
#include "word_expain_item.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <boost/json.hpp>

#include <memory>
#include <optional>

class JsonWriter;

class WordPos;
// A part of speech never changes after reading; the entry and the inflected forms fetched for it
// share one object.
using WordPosPtr = std::shared_ptr<const WordPos>;

// One part of speech of a dictionary entry.
class WordPos
{
public:
    WordPos() = default;

    // Throws JsonFormatError.
    static WordPosPtr fromJSON(const boost::json::value &json);
    static WordPosPtr fromJSON(const boost::json::object &json);
    boost::json::object toJson() const;
    // The same text as toJson() serialised, written straight out.
    void writeJson(JsonWriter &out) const;

    const std::optional<QString> &formLex() const { return m_formLex; }
    const std::optional<QString> &gndr() const { return m_gndr; }
    POS pos() const { return m_pos; }
    const std::optional<QString> &part() const { return m_part; }
    const std::optional<qint64> &sourceC() const { return m_sourceC; }
    const std::optional<bool> &unz() const { return m_unz; }
    const std::optional<QList<WordExpainItem>> &eList() const { return m_eList; }
    const std::optional<QStringList> &marks() const { return m_marks; }
    const std::optional<QString> &perfectHS() const { return m_perfectHS; }

    // Every letter M, F and N replaced by its gender text; other characters stay.
    QString genderAbbrString() const;
    // Each "/"-separated piece that is exactly M, N or F becomes its gender text, any other piece "".
    QString genderString() const;
    // Title of the button that opens the inflected forms, decided by the first marker found.
    std::optional<QString> viewFormsButtonTitle() const;
    bool hasFormsToShow() const;

    // The lexemes of formLex (split at " | "), in order; each has its own table of forms.
    QStringList lexemes() const;

    struct FormsChip
    {
        QString lex;
        QString title;
    };
    // One chip per lexeme: a single lexeme gets the plain title; of several, a separable one
    // ("sepT") gets "（可分）", an inseparable one ("sepF") the plain title, and the others a running
    // number. Empty without forms to show.
    QList<FormsChip> formsChips() const;

private:
    friend class WordJsonReader;

    std::optional<QString> m_formLex;
    std::optional<QString> m_gndr;
    POS m_pos = POS::POS_other;
    std::optional<QString> m_part;
    std::optional<qint64> m_sourceC;
    std::optional<bool> m_unz;
    std::optional<QList<WordExpainItem>> m_eList;
    std::optional<QStringList> m_marks;
    std::optional<QString> m_perfectHS;
};

Q_DECLARE_METATYPE(WordPosPtr)
