/*
 * Groups filter values under one attribute key, and builds the section lists for verbs, adjectives
 * and nouns, each titled from the current language's strings. A section takes its categories at
 * construction, reparents them and marks itself as their section. It also forwards each category's
 * count signal as its own, so a QML binding on the section refreshes when a single category's
 * count moves. The two QVariantList getters exist for the QML properties. The factory functions
 * give ownership of every new section to the given parent.
 */
#include "form_category_filter_section.h"

#include "i18n/s.h"

FormCategoryFilterSection::FormCategoryFilterSection(QList<FormCategory *> categories, QString key, QString title,
                                                     Flags flags, QObject *parent)
    : QObject(parent), m_title(std::move(title)), m_key(std::move(key)), m_categories(std::move(categories)),
      m_flags(flags)
{
    // Reparenting makes the section delete its categories along with itself; the m_section write
    // is why FormCategory befriends this class.
    for (FormCategory *category : std::as_const(m_categories)) {
        category->setParent(this);
        category->m_section = this;
        // Because the signal is forwarded, categoriesWithItems, which is notified by the same
        // signal, is reread whenever any one category's count changes, for example from 0 to 2.
        connect(category, &FormCategory::itemCountChanged, this, &FormCategoryFilterSection::itemCountChanged);
    }
}

// As in FormCategory, an unchanged count emits nothing, so repeating the same total causes no QML
// reevaluation.
void FormCategoryFilterSection::setItemCount(int count)
{
    if (m_itemCount == count)
        return;
    m_itemCount = count;
    Q_EMIT itemCountChanged();
}

// Filters by the counts at call time and keeps list order: counts 3, 0, 1 give the first and third
// category.
QList<FormCategory *> FormCategoryFilterSection::categoriesWithItems() const
{
    QList<FormCategory *> out;
    for (FormCategory *category : m_categories) {
        if (category->itemCount() > 0)
            out.append(category);
    }
    return out;
}

// Wraps each pointer in a QVariant so QML can read the list as an array of objects.
QVariantList FormCategoryFilterSection::categoriesList() const
{
    QVariantList out;
    for (FormCategory *category : m_categories)
        out.append(QVariant::fromValue(category));
    return out;
}

// Built from categoriesWithItems, so it follows the current counts rather than a stored snapshot.
QVariantList FormCategoryFilterSection::categoriesWithItemsList() const
{
    QVariantList out;
    for (FormCategory *category : categoriesWithItems())
        out.append(QVariant::fromValue(category));
    return out;
}

namespace {

// The arguments are in the opposite order to FormCategory's constructor: value first, title
// second. The object has no parent until a section adopts it.
FormCategory *cat(const QString &value, const QString &title)
{
    return new FormCategory(title, value);
}

QList<FormCategory *> genderCategories(const S &s)
{
    // The empty value stands for forms that lack the attribute; both sections built from this list
    // set allowsEmpty.
    return {cat(QStringLiteral("M"), s.masculine()), cat(QStringLiteral("F"), s.feminine()),
            cat(QStringLiteral("N"), s.neuter()), cat(QString(), s.other())};
}

QList<FormCategory *> numberCategories(const S &s)
{
    return {cat(QStringLiteral("S"), s.singular()), cat(QStringLiteral("P"), s.plural())};
}

QList<FormCategory *> caseCategories(const S &s)
{
    // "N" appears here and in the gender list; each list sits under its own key.
    return {cat(QStringLiteral("N"), s.nominative()), cat(QStringLiteral("G"), s.genitive()),
            cat(QStringLiteral("D"), s.dative()), cat(QStringLiteral("A"), s.accusative())};
}

} // namespace

// Six sections in display order. Every call builds fresh objects, so no two calls share
// categories, and the titles follow S::current() at the time of the call.
QList<FormCategoryFilterSection *> FormCategoryFilterSection::allVerbSections(QObject *parent)
{
    const S &s = S::current();
    return {
        new FormCategoryFilterSection({cat(QStringLiteral("Present"), s.present()), cat(QStringLiteral("Past"), s.past()),
                                       cat(QStringLiteral("Perfect"), s.perfect()),
                                       cat(QStringLiteral("PastPerfectTense"), s.past_perfect()),
                                       cat(QStringLiteral("Future"), s.future1()),
                                       cat(QStringLiteral("FuturePerfect"), s.future2())},
                                      QStringLiteral("tns"), s.tense(),
                                      {.shouldAlwaysMark = true, .shouldFillRow = true}, parent),
        new FormCategoryFilterSection({cat(QStringLiteral("Imperative"), s.imperative()),
                                       cat(QStringLiteral("Indicative"), s.indicative()),
                                       cat(QStringLiteral("Quotative"), s.subjunctive1()),
                                       cat(QStringLiteral("Subjunctive"), s.subjunctive2())},
                                      QStringLiteral("mood"), s.mood(), {.shouldAlwaysMark = true}, parent),
        new FormCategoryFilterSection({cat(QStringLiteral("Active"), s.active()), cat(QStringLiteral("Passive"), s.passive())},
                                      QStringLiteral("voi"), s.passive(), {}, parent),
        new FormCategoryFilterSection({cat(QStringLiteral("Haupt"), s.main_clause()),
                                       cat(QStringLiteral("Neben"), s.subordinate_clause())},
                                      QStringLiteral("hnsatz"), s.syntax(), {.allowsEmpty = true}, parent),
        new FormCategoryFilterSection({cat(QStringLiteral("First"), s.person_1st()), cat(QStringLiteral("Second"), s.person_2nd()),
                                       cat(QStringLiteral("Third"), s.person_3rd()),
                                       cat(QStringLiteral("SecondPolite"), s.polite())},
                                      QStringLiteral("prn"), s.person(), {.shouldHideMark = true}, parent),
        new FormCategoryFilterSection(numberCategories(s), QStringLiteral("num"), s.plural(), {.shouldHideMark = true},
                                      parent),
    };
}

// Five sections; the number section here has no flags, unlike the verb list, where its mark is
// hidden.
QList<FormCategoryFilterSection *> FormCategoryFilterSection::allAdjSections(QObject *parent)
{
    const S &s = S::current();
    return {
        new FormCategoryFilterSection({cat(QStringLiteral("Positive"), s.positive()),
                                       cat(QStringLiteral("Comparative"), s.comparative()),
                                       cat(QStringLiteral("Superlative"), s.superlative())},
                                      QStringLiteral("deg"), s.comparative(),
                                      {.shouldAlwaysMark = true, .shouldFillRow = true}, parent),
        new FormCategoryFilterSection({cat(QStringLiteral("Weak"), s.zero_article()),
                                       cat(QStringLiteral("Strong"), s.definite_article()),
                                       cat(QStringLiteral("Mixed"), s.other_determiner())},
                                      QStringLiteral("inf"), s.determiner(), {.shouldAlwaysMark = true}, parent),
        new FormCategoryFilterSection(numberCategories(s), QStringLiteral("num"), s.plural(), {}, parent),
        new FormCategoryFilterSection(genderCategories(s), QStringLiteral("gndr"), s.gender(), {.allowsEmpty = true},
                                      parent),
        new FormCategoryFilterSection(caseCategories(s), QStringLiteral("cas"), s.wordcase(), {.shouldHideMark = true},
                                      parent),
    };
}

// Three sections; here number and case are always marked, while the adjective list hides the case
// mark.
QList<FormCategoryFilterSection *> FormCategoryFilterSection::allSubsSections(QObject *parent)
{
    const S &s = S::current();
    return {
        new FormCategoryFilterSection(genderCategories(s), QStringLiteral("gndr"), s.gender(), {.allowsEmpty = true},
                                      parent),
        new FormCategoryFilterSection(numberCategories(s), QStringLiteral("num"), s.plural(), {.shouldAlwaysMark = true},
                                      parent),
        new FormCategoryFilterSection(caseCategories(s), QStringLiteral("cas"), s.wordcase(), {.shouldAlwaysMark = true},
                                      parent),
    };
}
