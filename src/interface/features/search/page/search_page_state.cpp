/*
 * Keeps the search field's text and the search page's one row list in step with the word
 * repository and the signed-in user. Each edit is cut to the bound and mirrored into fieldText,
 * then handled after the next frame by onChanged. onChanged starts or clears a lookup and sets
 * searchBarText. rebuild shows the recent lookups while the repository holds no lookup list, and
 * otherwise the translate row and the found entries. Repository and user signals also call
 * rebuild.
 */
#include "search_page_state.h"

#include "common/overlay/toast_layer.h"
#include "features/search/page/text_bound.h"
#include "features/translate/translated_page_route.h"
#include "i18n/s.h"
#include "platform/frame_scheduler.h"
#include "repositories/user_repository.h"
#include "repositories/word_repository.h"
#include "routers/navigator.h"
#include "util/run_detached.h"

namespace {
// Passed to setRows as the identity of a row: the same kind and the same word.
bool sameRow(const SearchPageRow &a, const SearchPageRow &b)
{
    return a.kind == b.kind && a.word == b.word;
}

// Passed to setRows as the content test: a matching row whose text or record differs counts as
// changed.
bool sameData(const SearchPageRow &a, const SearchPageRow &b)
{
    return a.text == b.text && a.lookupRecord == b.lookupRecord;
}
} // namespace

SearchPageState::SearchPageState(QObject *parent)
    : SearchPageState(WordRepository::instance(), UserRepository::instance(), parent)
{
}

SearchPageState::SearchPageState(WordRepository &words, UserRepository &users, QObject *parent)
    : RowListModel<SearchPageRow>(parent), m_words(&words), m_users(&users)
{
    // A new lookup list can switch between recent lookups and results, so every change rebuilds.
    connect(&words, &WordRepository::wordLookupListChanged, this, &SearchPageState::rebuild);
    // Result rows hold their own entries; only the recent lookups read the id map.
    connect(&words, &WordRepository::wordsByIdChanged, this,
            [this](const WordRepository::WordIds &ids) {
                // Rebuilds only when the recent lookups show and the changed ids touch the user's
                // first kRecentLookupRecords records.
                if (showsRecentLookups() && m_users->me()
                    && m_words->concernsLookups(ids, m_users->me()->lookupRecords(),
                                                kRecentLookupRecords))
                    rebuild();
            });
    connect(&users, &UserRepository::changed, this, &SearchPageState::rebuild);
    // Fills the list at once, before any signal arrives.
    rebuild();
}

QVariant SearchPageState::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows().size())
        return {};
    const SearchPageRow &row = rows().at(index.row());
    switch (role) {
    case KindRole:
        return row.kind == SearchPageRow::Translate ? QStringLiteral("translate")
                                                    : QStringLiteral("word");
    case WordRole:
        // The translate row has no word, so it gives an empty value rather than a wrapped null
        // pointer.
        return row.word ? QVariant::fromValue(row.word) : QVariant();
    case LookupRecordRole:
        return row.lookupRecord;
    case TextRole:
    case Qt::DisplayRole:
        // Word rows show the entry's own spelling; the translate row shows the typed text.
        return row.word ? row.word->w() : row.text;
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchPageState::roleNames() const
{
    return {{KindRole, "kind"},
            {WordRole, "word"},
            {LookupRecordRole, "lookupRecord"},
            {TextRole, "text"}};
}

bool SearchPageState::showsRecentLookups() const
{
    // With no repository, or no lookup list in it, the recent lookups show.
    return !m_words || !m_words->hasWordLookupList();
}

void SearchPageState::edit(const QString &typed)
{
    // A 6000-unit paste becomes 5000 units, or 4999 if unit 5000 opens a surrogate pair; cut is
    // then true and the toast shows.
    const QString text = TextBound::cut(typed);
    const bool cut = text.size() < typed.size();
    if (cut)
        ToastLayer::instance().showText(S::current().text_too_long_first_5000_characters_kept(),
                                        TextBound::kCutToastMs);
    // A cut text goes back to the field even when this state knew it already.
    if (text != m_fieldText || cut) {
        m_fieldText = text;
        Q_EMIT fieldTextChanged();
    }
    // The guarded pointer drops the frame callback when this state is destroyed before it runs.
    QPointer<SearchPageState> self(this);
    FrameScheduler::instance().afterNextFrame([self, text] {
        if (self)
            self->onChanged(text);
    });
}

void SearchPageState::clear()
{
    QPointer<SearchPageState> self(this);
    FrameScheduler::instance().afterNextFrame([self] {
        if (!self)
            return;
        // Emits only when the field held text, yet an empty field still goes through onChanged and
        // clears the lookup list.
        if (!self->m_fieldText.isEmpty()) {
            self->m_fieldText.clear();
            Q_EMIT self->fieldTextChanged();
        }
        self->onChanged(QString());
    });
}

void SearchPageState::onChanged(const QString &text)
{
    if (m_words) {
        // Text is fetched lower-cased, so "Haus" and "haus" ask for the same lookup.
        if (text.isEmpty())
            m_words->clearWordLookupList();
        else
            m_words->fetchWords(text.toLower());
    }
    setSearchBarText(text);
}

void SearchPageState::setSearchBarText(const QString &text)
{
    // An unchanged text neither signals nor rebuilds.
    if (text == m_searchBarText)
        return;
    m_searchBarText = text;
    Q_EMIT searchBarTextChanged();
    rebuild();
}

void SearchPageState::tapTranslateRow()
{
    // Uses the handled text, which lags the field by a frame after an edit.
    TranslatedPageRoute::open(m_searchBarText);
}

void SearchPageState::goBack()
{
    NavigatorUtils::goBack();
}

void SearchPageState::rebuild()
{
    // rowsRebuilt then refreshes showsTranslateRow and showsRecentLookups.
    setRows(showsRecentLookups() ? recentLookupRows() : resultRows(), sameRow, sameData);
    Q_EMIT rowsRebuilt();
}

QList<SearchPageRow> SearchPageState::resultRows()
{
    // Reached only when showsRecentLookups is false, so the repository exists and holds a list.
    const QList<WordPtr> &entries = *m_words->wordLookupList();
    bool translateRow = false;
    if (!m_words->fetchingWordList()) {
        if (entries.isEmpty()) {
            translateRow = true;
        } else if (!m_searchBarText.isEmpty()) {
            const QString typed = m_searchBarText.toLower();
            translateRow = std::none_of(entries.begin(), entries.end(), [&typed](const WordPtr &w) {
                return w && w->w().toLower() == typed;
            });
        }
    } else {
        // While a lookup runs the previous decision stands.
        translateRow = m_showsTranslateRow;
    }
    // Remembered so that a rebuild during the next fetch keeps it.
    m_showsTranslateRow = translateRow;

    QList<SearchPageRow> out;
    // Room for every entry plus the translate row; null entries are skipped.
    out.reserve(entries.size() + 1);
    if (translateRow)
        out.append({SearchPageRow::Translate, nullptr, {}, m_searchBarText});
    for (const WordPtr &word : entries) {
        if (word)
            out.append({SearchPageRow::Result, word, {}, {}});
    }
    return out;
}

QList<SearchPageRow> SearchPageState::recentLookupRows()
{
    QList<SearchPageRow> out;
    // Without a signed-in user the list is empty.
    if (!m_users || !m_users->me())
        return out;
    const QList<MeLookupRecord> &records = m_users->me()->lookupRecords();
    QList<std::optional<QString>> missing;
    // With 25 records, only the first 20 are read.
    for (const MeLookupRecord &record : records.first(std::min<qsizetype>(records.size(), kRecentLookupRecords))) {
        // Records whose word is not yet in the brief map give no row until it is fetched.
        if (const WordPtr *word = m_words->wordIdBriefMap().find(record.wordId))
            out.append({SearchPageRow::RecentLookup, *word, record.toVariantMap(), {}});
        else
            missing.append(record.wordId);
    }
    // The repository notifies when they arrive, and the rows are built again.
    if (!missing.isEmpty())
        runDetached(m_words->fetchWordDetailsForIds(std::move(missing)), m_words);
    return out;
}
