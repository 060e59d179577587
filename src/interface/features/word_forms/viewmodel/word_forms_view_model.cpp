/*
 * Builds the grouped, filtered list of a lexeme's forms. The constructor picks the sections and
 * the default selection from the marker in formLex; setForms stores the forms, recounts them per
 * section and category, and emits changed unless disposed. groupAndFilterItems wraps each form in
 * a leaf node and then, one section after another in section order, splits the leaves into
 * category groups, descending into groups already made and dropping those left empty.
 * changeSelectedFilter edits the selection and notifies, and the listener is expected to regroup
 * on each changed signal.
 */
#include "word_forms_view_model.h"

#include <algorithm>

namespace {

// Turns literal tag values into a QStringList, reading each text as Latin-1.
QStringList list(std::initializer_list<const char *> values)
{
    QStringList out;
    for (const char *v : values)
        out.append(QString::fromLatin1(v));
    return out;
}

} // namespace

WordFormsViewModel::WordFormsViewModel(const QString &formLex, QObject *parent) : QObject(parent)
{
    // Key order here is the order of the single-value conditions, not the section order.
    if (formLex.contains(u"__Verb")) {
        m_filterSections = FormCategoryFilterSection::allVerbSections(this);
        m_selectedFilterTags = {
            {QStringLiteral("tns"), list({"Present", "Past", "Perfect", "PastPerfectTense", "Future", "FuturePerfect"})},
            {QStringLiteral("voi"), list({"Active", "Passive"})},
            {QStringLiteral("mood"), list({"Imperative", "Indicative", "Quotative", "Subjunctive"})},
            {QStringLiteral("hnsatz"), list({"Haupt"})},
            {QStringLiteral("prn"), list({"First", "Second", "Third", "SecondPolite"})},
            {QStringLiteral("num"), list({"S"})},
        };
    } else if (formLex.contains(u"__Adj")) {
        m_filterSections = FormCategoryFilterSection::allAdjSections(this);
        m_selectedFilterTags = {
            {QStringLiteral("deg"), list({"Positive", "Comparative", "Superlative"})},
            {QStringLiteral("inf"), list({"Weak", "Strong", "Mixed"})},
            {QStringLiteral("num"), list({"S"})},
            {QStringLiteral("gndr"), list({"M", "F", "N", ""})},
            {QStringLiteral("cas"), list({"N", "G", "D", "A"})},
        };
    } else if (formLex.contains(u"__Subs")) {
        m_filterSections = FormCategoryFilterSection::allSubsSections(this);
        m_selectedFilterTags = {
            {QStringLiteral("num"), list({"S", "P"})},
            {QStringLiteral("gndr"), list({"M", "N", "F", ""})},
            {QStringLiteral("cas"), list({"N", "G", "D", "A"})},
        };
    }
    // Without a marker there are no sections: the forms are listed flat and unfiltered.
}

const QStringList *WordFormsViewModel::selectedValues(const QString &key) const
{
    // Linear search; the pointer refers into the selection list and stays valid only until that
    // list is changed.
    for (const auto &[k, values] : m_selectedFilterTags) {
        if (k == key)
            return &values;
    }
    return nullptr;
}

bool WordFormsViewModel::isSelected(const QString &key, const QString &value) const
{
    const QStringList *values = selectedValues(key);
    // An unknown key gives false.
    return values && values->contains(value);
}

void WordFormsViewModel::groupFormItems(const QList<WordForm> &forms)
{
    for (FormCategoryFilterSection *section : std::as_const(m_filterSections)) {
        // One counter per category, at the same index as in section->categories().
        std::vector<int> counts(std::size_t(section->categories().size()), 0);
        int sectionCount = 0;
        for (const WordForm &form : forms) {
            const auto &categories = section->categories();
            // A form counts only toward the first category it belongs to in a section, so the
            // category counts add up to the section count: three forms, two in the first category
            // and one in none, give counts {2, 0, …} and a section count of 2.
            const auto it = std::find_if(categories.cbegin(), categories.cend(),
                                         [&form](const FormCategory *c) { return form.belongsToCategory(*c); });
            if (it != categories.cend()) {
                ++counts[std::size_t(it - categories.cbegin())];
                ++sectionCount;
            }
        }
        for (qsizetype i = 0; i < section->categories().size(); ++i)
            section->categories()[i]->setItemCount(counts[std::size_t(i)]);
        section->setItemCount(sectionCount);
    }
}

std::vector<WordFormsViewModel::FormNode> WordFormsViewModel::groupAndFilterItems(const QList<WordForm> &forms) const
{
    std::vector<FormNode> current;
    current.reserve(std::size_t(forms.size()));
    for (qsizetype i = 0; i < forms.size(); ++i)
        current.push_back(FormNode{forms[i], nullptr, {}, int(i)});
    for (const FormCategoryFilterSection *section : m_filterSections) {
        // Sections without a selection entry are skipped, so they neither group nor filter, and
        // groupOrSortItemsOnCategories always finds a selection.
        if (selectedValues(section->key()))
            current = digAndGroupItems(std::move(current), *section);
    }
    return current;
}

std::vector<WordFormsViewModel::FormNode>
WordFormsViewModel::digAndGroupItems(std::vector<FormNode> nodes, const FormCategoryFilterSection &section) const
{
    if (nodes.empty())
        return {};
    // Each grouping step returns only leaves or only groups, so a level is all of one kind and its
    // first node decides how the whole level is handled.
    if (!nodes.front().isGroup())
        return groupOrSortItemsOnCategories(std::move(nodes), section);
    std::vector<FormNode> kept;
    for (FormNode &group : nodes) {
        group.items = digAndGroupItems(std::move(group.items), section);
        // Groups whose members were all filtered out disappear with them.
        if (!group.items.empty())
            kept.push_back(std::move(group));
    }
    return kept;
}

std::vector<WordFormsViewModel::FormNode>
WordFormsViewModel::groupOrSortItemsOnCategories(std::vector<FormNode> forms,
                                                 const FormCategoryFilterSection &section) const
{
    // When the section may be empty and no form has a value in it, the forms pass through
    // unfiltered and ungrouped.
    if (section.allowsEmpty()
        && std::all_of(forms.cbegin(), forms.cend(),
                       [&section](const FormNode &n) { return n.form->isNullInSection(section); }))
        return forms;

    const QStringList *selected = selectedValues(section.key());
    // Headings appear when forced, or when not hidden and the selection holds other than exactly
    // one value; tense narrowed to Present, with neither flag set, lists its forms flat.
    const bool headed = section.shouldAlwaysMark() || (!section.shouldHideMark() && selected->size() != 1);
    std::vector<FormNode> result;
    // Output follows the section's category order, not the selection order; a form in several
    // selected categories appears under each, and a form in none is dropped.
    for (FormCategory *category : section.categories()) {
        if (!selected->contains(category->value()))
            continue;
        std::vector<FormNode> members;
        for (const FormNode &n : forms) {
            if (n.form->belongsToCategory(*category))
                members.push_back(n);
        }
        if (members.empty())
            continue;
        if (headed)
            result.push_back(FormNode{std::nullopt, category, std::move(members)});
        else
            std::move(members.begin(), members.end(), std::back_inserter(result));
    }
    return result;
}

void WordFormsViewModel::changeSelectedFilter(bool selected, const QString &key, const QString &value)
{
    for (auto &[k, values] : m_selectedFilterTags) {
        if (k != key)
            continue;
        // Adding is idempotent; a removal that would empty the set is refused, which keeps every
        // set non-empty. An unknown key changes nothing, but notify still runs.
        if (selected) {
            if (!values.contains(value))
                values.append(value);
        } else if (values.size() > 1) {
            values.removeAll(value);
        }
        break;
    }
    notify();
}

QList<FormCategory *> WordFormsViewModel::singleFilterCategories() const
{
    QList<FormCategory *> out;
    for (const auto &selection : m_selectedFilterTags) {
        // Named, not structured bindings: clang 14 cannot capture those in the lambdas below.
        const QString &key = selection.first;
        const QStringList &values = selection.second;
        if (values.size() != 1)
            continue;
        const auto section = std::find_if(m_filterSections.cbegin(), m_filterSections.cend(),
                                          [&key](const FormCategoryFilterSection *s) {
                                              // Sections that always mark show a heading even for
                                              // a single value, so they are left out.
                                              return s->key() == key && !s->shouldAlwaysMark();
                                          });
        if (section == m_filterSections.cend())
            continue;
        const auto &categories = (*section)->categories();
        const auto category = std::find_if(categories.cbegin(), categories.cend(),
                                           [&values](const FormCategory *c) { return c->value() == values.first(); });
        if (category != categories.cend())
            out.append(*category);
    }
    return out;
}

void WordFormsViewModel::setForms(QList<WordForm> forms)
{
    // The forms are recounted before notifying, so listeners see current counts.
    m_forms = std::move(forms);
    groupFormItems(m_forms);
    notify();
}

void WordFormsViewModel::dispose()
{
    // Only silences notify; grouping and selection keep working.
    m_disposed = true;
}

void WordFormsViewModel::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}
