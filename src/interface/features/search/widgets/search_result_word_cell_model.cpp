/*
 * Turns one dictionary entry into the texts and form chips its search row shows, and turns taps on
 * the row or on a chip into navigation. describe builds the whole Content from the Word alone.
 * refresh stores that Content and emits contentChanged. It runs when a different word pointer is
 * set and when the language changes, so every getter only reads the stored content. tapChip starts
 * a forms fetch in the background and opens the forms page without waiting for it.
 */
#include "search_result_word_cell_model.h"

#include "features/word/word_page_route.h"
#include "features/word_forms/word_forms_route.h"
#include "i18n/s.h"
#include "repositories/word_repository.h"
#include "util/run_detached.h"

#include <QSet>

namespace {
// Proper nouns count as nouns too, so they also get the plural row and never get a chip.
bool isNoun(const WordPos &pos)
{
    return pos.pos() == POS::NOUN || pos.pos() == POS::PROPN;
}
} // namespace

SearchResultWordCellModel::Content SearchResultWordCellModel::describe(const Word &word)
{
    Content content;
    content.headword = word.w();
    content.tagLabel = word.firstPOSAbbr();
    content.explanation = word.cn();
    const QList<WordPosPtr> &pl = word.pl();
    // The noun row shows only when the first part of speech is a noun and the entry has a plural
    // form. An empty plural still shows the row, and accessibleText then reads the prefix alone.
    if (!pl.isEmpty() && pl.first() && isNoun(*pl.first()) && word.plform())
        content.plural = *word.plform();

    // Lexemes that already have a chip. The first part of speech with a given lexeme wins, so two
    // kinds sharing one lexeme yield a single chip. A part of speech with no lexeme reads as the
    // empty string through value(0), so all of those share one chip too.
    QSet<QString> given;
    for (const WordPosPtr &pos : pl) {
        if (!pos || !pos->hasFormsToShow())
            continue;
        const QString lex = pos->lexemes().value(0);
        if (given.contains(lex))
            continue;
        // A noun's own tables open from the word page; its lexeme stays free for another kind.
        if (isNoun(*pos))
            continue;
        given.insert(lex);
        content.chips.append({pos, lex, pos->viewFormsButtonTitle().value_or(QString())});
    }
    return content;
}

SearchResultWordCellModel::SearchResultWordCellModel(QObject *parent)
    : SearchResultWordCellModel(WordRepository::instance(), parent)
{
}

SearchResultWordCellModel::SearchResultWordCellModel(WordRepository &repository, QObject *parent)
    : QObject(parent), m_repository(&repository)
{
    // Tag labels and chip titles follow the language.
    connect(&S::current(), &S::changed, this, &SearchResultWordCellModel::refresh);
}

QVariant SearchResultWordCellModel::word() const
{
    return m_word ? QVariant::fromValue(m_word) : QVariant();
}

void SearchResultWordCellModel::setWord(const QVariant &word)
{
    // Only a WordPtr is taken; any other variant, including an empty one, clears the word. Setting
    // the same pointer again neither signals nor rebuilds the content.
    WordPtr next = word.metaType() == QMetaType::fromType<WordPtr>() ? word.value<WordPtr>() : nullptr;
    if (next == m_word)
        return;
    m_word = std::move(next);
    Q_EMIT wordChanged();
    refresh();
}

void SearchResultWordCellModel::setOpensWordPage(bool opens)
{
    if (opens == m_opensWordPage)
        return;
    m_opensWordPage = opens;
    Q_EMIT opensWordPageChanged();
}

void SearchResultWordCellModel::refresh()
{
    // Without a word the content goes back to its defaults: empty texts, no noun row and no chips.
    m_content = m_word ? describe(*m_word) : Content{};
    Q_EMIT contentChanged();
}

QString SearchResultWordCellModel::pluralPrefix() const
{
    return S::current().plural();
}

QStringList SearchResultWordCellModel::chipTitles() const
{
    QStringList titles;
    for (const Chip &chip : m_content.chips)
        titles.append(chip.title);
    return titles;
}

QString SearchResultWordCellModel::accessibleText() const
{
    QStringList parts{m_content.headword};
    if (!m_content.tagLabel.isEmpty())
        parts.append(m_content.tagLabel);
    if (!m_content.explanation.isEmpty())
        parts.append(m_content.explanation);
    if (m_content.plural)
        parts.append(m_content.plural->isEmpty() ? pluralPrefix() : pluralPrefix() + u' ' + *m_content.plural);
    return parts.join(QLatin1Char(' '));
}

void SearchResultWordCellModel::tap()
{
    Q_EMIT tapped();
    if (m_opensWordPage && m_word)
        WordPageRoute::open(m_word, WordPageRoute::kFromSearch);
}

void SearchResultWordCellModel::tapChip(int index)
{
    // An index outside the current chips, or a row without a word, does nothing.
    if (!m_word || index < 0 || index >= m_content.chips.size())
        return;
    const Chip chip = m_content.chips.at(index);
    // The forms page opens either way, without waiting for the fetch. The fetch is skipped when
    // the repository object no longer exists.
    if (m_repository)
        runDetached(m_repository->fetchFormsForWordPosIfNeeded(chip.wordPos, chip.lex),
                    m_repository);
    WordFormsRoute::open(m_word, chip.wordPos, chip.lex);
}
