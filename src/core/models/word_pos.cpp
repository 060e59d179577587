/*
 * Converts a part of speech between JSON and the model and derives the texts the interface shows
 * for it. Reading goes through WordJsonReader with a WordPos root, so a lone part of speech
 * follows the same rules as one inside a word. Writing exists twice, as a boost::json object and
 * as JsonWriter calls, with the same keys in the same order. The remaining helpers turn the gndr
 * code and formLex into localized texts, lexemes and form chips.
 */
#include "word_pos.h"

#include "i18n/s.h"
#include "json_writer.h"
#include "model_json.h"
#include "word_json_reader.h"

#include <array>
#include <string>

namespace {

// The JSON texts of the parts of speech as UTF-8, converted once: a cache file writes thousands.
std::string_view posJsonText(POS pos)
{
    // Built once, on first use, with one entry for each POS value from 0 up to POS_other, the same
    // range the index takes.
    static const auto texts = [] {
        std::array<std::string, std::size_t(POS::POS_other) + 1> out;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = POSHelper::toJSONString(POS(i)).toStdString();
        return out;
    }();
    return texts[std::size_t(pos)];
}

} // namespace

// A value that is not an object throws through the reader's root check, with WordPos as the record
// name.
WordPosPtr WordPos::fromJSON(const boost::json::value &json)
{
    WordJsonReader reader(WordJsonReader::Record::WordPos);
    reader.feed(json);
    return reader.takeWordPos();
}

WordPosPtr WordPos::fromJSON(const boost::json::object &json)
{
    WordJsonReader reader(WordJsonReader::Record::WordPos);
    reader.feed(json);
    return reader.takeWordPos();
}

// Absent optionals are written as JSON null rather than left out, so each of the nine keys is
// present.
boost::json::object WordPos::toJson() const
{
    boost::json::object out;
    out.emplace("formLex", ModelJson::textOrNull(m_formLex));
    out.emplace("gndr", ModelJson::textOrNull(m_gndr));
    out.emplace("POS", ModelJson::toJsonString(POSHelper::toJSONString(m_pos)));
    out.emplace("part", ModelJson::textOrNull(m_part));
    out.emplace("sourceC", m_sourceC ? boost::json::value(*m_sourceC) : boost::json::value(nullptr));
    out.emplace("perfectHS", ModelJson::textOrNull(m_perfectHS));
    out.emplace("unz", m_unz ? boost::json::value(*m_unz) : boost::json::value(nullptr));
    if (m_marks) {
        boost::json::array marks;
        for (const QString &m : *m_marks)
            marks.emplace_back(ModelJson::toJsonString(m));
        out.emplace("marks", std::move(marks));
    } else {
        out.emplace("marks", nullptr);
    }
    out.emplace("eList", ModelJson::recordListOrNull(m_eList));
    return out;
}

void WordPos::writeJson(JsonWriter &out) const
{
    out.beginObject();
    out.key("formLex");
    out.string(m_formLex);
    out.key("gndr");
    out.string(m_gndr);
    out.key("POS");
    out.utf8String(posJsonText(m_pos));
    out.key("part");
    out.string(m_part);
    out.key("sourceC");
    out.integer(m_sourceC);
    out.key("perfectHS");
    out.string(m_perfectHS);
    out.key("unz");
    out.boolean(m_unz);
    out.key("marks");
    if (m_marks) {
        out.beginArray();
        for (const QString &mark : *m_marks)
            out.string(mark);
        out.endArray();
    } else {
        out.null();
    }
    out.key("eList");
    ModelJson::writeRecordList(out, m_eList);
    out.endObject();
}

QString WordPos::genderAbbrString() const
{
    if (!m_gndr)
        return QString();
    // One pass, so a letter inside an inserted gender text is never replaced again.
    QString text;
    // For example, "M/F" becomes the masculine text, "/", then the feminine text.
    for (const QChar c : *m_gndr) {
        if (c == u'M')
            text += S::current().masculine();
        else if (c == u'F')
            text += S::current().feminine();
        else if (c == u'N')
            text += S::current().neuter();
        else
            text += c;
    }
    return text;
}

QString WordPos::genderString() const
{
    if (!m_gndr)
        return QString();
    // For example, "M/X" becomes the masculine text followed by "/", because the unknown piece
    // turns empty but keeps its separator.
    QStringList pieces = m_gndr->split(QLatin1Char('/'));
    for (QString &piece : pieces) {
        if (piece == u"M")
            piece = S::current().masculine();
        else if (piece == u"N")
            piece = S::current().neuter();
        else if (piece == u"F")
            piece = S::current().feminine();
        else
            piece.clear();
    }
    return pieces.join(QLatin1Char('/'));
}

std::optional<QString> WordPos::viewFormsButtonTitle() const
{
    if (!m_formLex)
        return std::nullopt;
    // The markers are tested in the order Verb, Adj, Subs, so a formLex that holds both "__Verb"
    // and "__Adj" gets the conjugation title.
    if (m_formLex->contains(u"__Verb"))
        return S::current().verb_conjugation();
    if (m_formLex->contains(u"__Adj"))
        return S::current().adj_flexions();
    if (m_formLex->contains(u"__Subs"))
        return S::current().noun_flexions();
    return std::nullopt;
}

bool WordPos::hasFormsToShow() const
{
    // Checks the same three markers as viewFormsButtonTitle, so it is true exactly when that title
    // exists.
    return m_formLex
        && (m_formLex->contains(u"__Subs") || m_formLex->contains(u"__Verb") || m_formLex->contains(u"__Adj"));
}

QStringList WordPos::lexemes() const
{
    return m_formLex ? m_formLex->split(QStringLiteral(" | ")) : QStringList();
}

QList<WordPos::FormsChip> WordPos::formsChips() const
{
    const std::optional<QString> title = viewFormsButtonTitle();
    if (!title)
        return {};
    const QStringList lexes = lexemes();
    QList<FormsChip> chips;
    if (lexes.size() == 1) {
        chips.append({lexes.first(), *title});
        return chips;
    }
    // The number counts only unmarked lexemes. For example, three lexemes where only the second
    // contains "sepT" get the titles title1, title（可分）, and title2.
    int running = 0;
    for (const QString &lex : lexes) {
        if (lex.contains(u"sepT"))
            chips.append({lex, *title + QStringLiteral("（可分）")});
        else if (lex.contains(u"sepF"))
            chips.append({lex, *title});
        else
            chips.append({lex, *title + QString::number(++running)});
    }
    return chips;
}
