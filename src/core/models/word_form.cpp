/*
 * Reads one inflected form from a flat JSON object of texts: every attribute is kept in a map, and
 * the known ones are copied into fields. leading() works out the word shown before the form,
 * chosen by the formLex of the owning WordPos. For verb forms it is a subject pronoun taken from
 * person and number. For adjective forms it is an article taken from declension, number, case and
 * gender. Category filtering looks up the attribute named by a section's key and compares it with
 * the category's value.
 */
#include "word_form.h"

#include "form_category.h"
#include "form_category_filter_section.h"
#include "model_json.h"

#include <string>

namespace {

constexpr std::string_view kRecord = "WordForm";

const QHash<QString, QString> &pronouns()
{
    // The key is prn followed by num, so "First" and "S" give "FirstS", which is "ich".
    static const QHash<QString, QString> table{
        {QStringLiteral("FirstS"), QStringLiteral("ich")},  {QStringLiteral("FirstP"), QStringLiteral("wir")},
        {QStringLiteral("SecondS"), QStringLiteral("du")},  {QStringLiteral("SecondP"), QStringLiteral("ihr")},
        {QStringLiteral("ThirdS"), QStringLiteral("er/sie/es")}, {QStringLiteral("ThirdP"), QStringLiteral("sie")},
    };
    return table;
}

// Key: declension, number, case and (singular only) gender.
const QHash<QString, QString> &articles()
{
    // Plural keys carry no gender, so a plural form that has a gndr builds a key found nowhere and
    // gets none.
    static const QHash<QString, QString> table{
        {QStringLiteral("StrongSNM"), QStringLiteral("der")},   {QStringLiteral("StrongSNF"), QStringLiteral("die")},
        {QStringLiteral("StrongSNN"), QStringLiteral("das")},   {QStringLiteral("StrongSGM"), QStringLiteral("des")},
        {QStringLiteral("StrongSGF"), QStringLiteral("der")},   {QStringLiteral("StrongSGN"), QStringLiteral("des")},
        {QStringLiteral("StrongSDM"), QStringLiteral("dem")},   {QStringLiteral("StrongSDF"), QStringLiteral("der")},
        {QStringLiteral("StrongSDN"), QStringLiteral("dem")},   {QStringLiteral("StrongSAM"), QStringLiteral("den")},
        {QStringLiteral("StrongSAF"), QStringLiteral("die")},   {QStringLiteral("StrongSAN"), QStringLiteral("das")},
        {QStringLiteral("MixedSNM"), QStringLiteral("ein")},    {QStringLiteral("MixedSNF"), QStringLiteral("eine")},
        {QStringLiteral("MixedSNN"), QStringLiteral("ein")},    {QStringLiteral("MixedSGM"), QStringLiteral("eines")},
        {QStringLiteral("MixedSGF"), QStringLiteral("einer")},  {QStringLiteral("MixedSGN"), QStringLiteral("eines")},
        {QStringLiteral("MixedSDM"), QStringLiteral("einem")},  {QStringLiteral("MixedSDF"), QStringLiteral("einer")},
        {QStringLiteral("MixedSDN"), QStringLiteral("einem")},  {QStringLiteral("MixedSAM"), QStringLiteral("einen")},
        {QStringLiteral("MixedSAF"), QStringLiteral("eine")},   {QStringLiteral("MixedSAN"), QStringLiteral("ein")},
        {QStringLiteral("StrongPN"), QStringLiteral("die")},    {QStringLiteral("StrongPG"), QStringLiteral("der")},
        {QStringLiteral("StrongPD"), QStringLiteral("den")},    {QStringLiteral("StrongPA"), QStringLiteral("die")},
        {QStringLiteral("MixedPN"), QStringLiteral("(keine)")}, {QStringLiteral("MixedPG"), QStringLiteral("(keiner)")},
        {QStringLiteral("MixedPD"), QStringLiteral("(keinen)")}, {QStringLiteral("MixedPA"), QStringLiteral("(keine)")},
    };
    return table;
}

// An unknown key gives none.
std::optional<QString> lookup(const QHash<QString, QString> &table, const QString &key)
{
    const auto it = table.constFind(key);
    if (it == table.cend())
        return std::nullopt;
    return *it;
}

} // namespace

WordForm WordForm::fromJSON(const WordPosPtr &wordPos, const boost::json::value &json)
{
    return fromJSON(wordPos, ModelJson::requireObject(json, kRecord));
}

WordForm WordForm::fromJSON(const WordPosPtr &wordPos, const boost::json::object &json)
{
    WordForm form;
    form.m_wordPos = wordPos;
    form.m_attributes.reserve(qsizetype(json.size()));
    for (const auto &entry : json) {
        // Every value must be a text; one value of another kind throws, even under a key that is
        // never read.
        if (!entry.value().is_string())
            ModelJson::fail(kRecord, entry.key(), "a text");
        form.m_attributes.insert(ModelJson::toQString(entry.key()),
                                 ModelJson::toQString(entry.value().get_string()));
    }
    // Reads from the map that was just filled, so a key absent from the JSON gives none.
    const auto attribute = [&form](const char16_t *key) -> std::optional<QString> {
        const auto it = form.m_attributes.constFind(QString::fromUtf16(key));
        if (it == form.m_attributes.cend())
            return std::nullopt;
        return *it;
    };
    form.m_w = attribute(u"w");
    form.m_cas = attribute(u"cas");
    form.m_num = attribute(u"num");
    form.m_prn = attribute(u"prn");
    form.m_gndr = attribute(u"gndr");
    form.m_inf = attribute(u"inf");
    // The tags are split on "&&" and repeats are dropped, keeping first order: "old&&x&&old" gives
    // [old, x]. An empty text gives one empty tag.
    if (const std::optional<QString> tags = attribute(u"tags")) {
        for (const QString &tag : tags->split(QStringLiteral("&&"))) {
            if (!form.m_tags.contains(tag))
                form.m_tags.append(tag);
        }
    }
    return form;
}

std::optional<QString> WordForm::leading() const
{
    // Without a WordPos, formLex is empty, so neither branch applies and the result is none.
    const QString formLex = m_wordPos ? m_wordPos->formLex().value_or(QString()) : QString();
    // A verb form that lacks prn or num falls through to the adjective test.
    if (formLex.contains(u"__Verb") && m_prn && m_num)
        return lookup(pronouns(), *m_prn + *m_num);
    if (!formLex.contains(u"__Adj"))
        return std::nullopt;
    if (!m_cas || !m_num || !m_inf)
        return std::nullopt;
    // For example, inf "Mixed", num "S", cas "D" and gndr "F" give "MixedSDF", which is "einer".
    const QString key = *m_inf + *m_num + *m_cas + m_gndr.value_or(QString());
    // Weak declension gives an empty text, meaning that no article is shown, rather than none.
    if (key.startsWith(u"Weak"))
        return QString();
    return lookup(articles(), key);
}

bool WordForm::isObsolete() const
{
    return m_tags.contains(QStringLiteral("old"));
}

bool WordForm::isNullInSection(const FormCategoryFilterSection &section) const
{
    // Only a missing key counts as null; an empty value is still present.
    return !m_attributes.contains(section.key());
}

bool WordForm::belongsToCategory(const FormCategory &category) const
{
    const FormCategoryFilterSection *section = category.section();
    // A category without a section matches no form.
    if (!section)
        return false;
    const auto it = m_attributes.constFind(section->key());
    if (it != m_attributes.cend() && *it == category.value())
        return true;
    // An empty category value matches forms that lack the key and forms whose value is empty.
    return category.value().isEmpty() && (it == m_attributes.cend() || it->isEmpty());
}
