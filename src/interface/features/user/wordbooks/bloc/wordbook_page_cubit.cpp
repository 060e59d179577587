/*
 * Drives one wordbook's page. It follows the app-wide list to keep its copy of the wordbook
 * current, and loads each word's details, from the word repository's cache or else from the
 * service in chunks. It sorts the words by date or headword, tracks the selection, and moves or
 * removes the selected words in chunks. A list change that alters the wordbook reloads its words,
 * and showLoaded drops results meant for a wordbook that is no longer shown. Replies reach the
 * cubit and the list through QPointer, and changes go to the list only while its user generation
 * matches the one from the start.
 */
#include "wordbook_page_cubit.h"

#include "common/overlay/toast_layer.h"
#include "i18n/s.h"
#include "models/iso_time.h"
#include "repositories/word_repository.h"
#include "services/ov_service.h"
#include "util/run_detached.h"
#include "wordbook_errors.h"

#include <algorithm>
#include <vector>

namespace json = boost::json;

namespace {

// Success toasts stay up for two seconds; the options keep the general failure message, as in the
// other wordbook holders.
constexpr int kSuccessToastMs = 2000;
constexpr OVServiceOptions kOptions{.ignoreGeneralErrorMessageWhenFailedExists = false};

// Sort key for an entry. An entry without a word sorts as the empty string, ahead of every
// headword.
const QString &headword(const WordbookWordPtr &entry)
{
    static const QString none;
    return entry->word() ? entry->word()->w() : none;
}

// Takes up to one chunk of ids off the front of the list.
json::array takeChunk(QStringList &ids)
{
    // Were kChunkSize 10, 23 ids would give chunks of 10, 10 and 3 on three calls; an empty list
    // gives an empty array.
    const qsizetype n = std::min<qsizetype>(WordbookPageCubit::kChunkSize, ids.size());
    json::array chunk;
    chunk.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        chunk.emplace_back(ids.at(i).toStdString());
    // Removing the taken ids is what ends the callers' while loops.
    ids.remove(0, n);
    return chunk;
}

} // namespace

WordbookPageCubit::WordbookPageCubit(Wordbook wordbook, WordbooksCubit *wordbooksCubit, WordRepository *words,
                                     QObject *parent)
    : Cubit(WordbookPageState(std::move(wordbook)), parent), m_wordbooksCubit(wordbooksCubit), m_words(words)
{
    m_wordbooksCubitSubscription = connect(wordbooksCubit, &StateHolderBase::stateChanged, this,
                                           [this] { onList(m_wordbooksCubit->state()); });
}

void WordbookPageCubit::close()
{
    disconnect(m_wordbooksCubitSubscription);
    Cubit::close();
}

void WordbookPageCubit::onList(const WordbooksState &list)
{
    // Looks up this page's wordbook by id in the new list.
    const QString &id = state().wordbook.id();
    const auto it = std::find_if(list.wordbooks().cbegin(), list.wordbooks().cend(),
                                 [&id](const Wordbook &w) { return w.id() == id; });
    if (it == list.wordbooks().cend()) {
        // Gone from the list: removed elsewhere, or the list is another user's now. Either way
        // nothing of it stays on the page.
        if (!id.isEmpty())
            emit(state().copyWith({.wordIdsSelected = QSet<QString>(), .pageStatus = ListPageState::normal,
                                   .wordbook = Wordbook(), .wordsDisplaying = QList<WordbookWordPtr>()}));
        // An already cleared page, whose id is empty, emits nothing on later list changes.
        return;
    }
    // An unchanged wordbook, equal by value, needs no reload.
    if (*it == state().wordbook)
        return;
    // Words are reloaded only when emit reports that the state changed.
    if (!emit(state().copyWith({.wordbook = *it})))
        return;
    runDetached(loadWords(), this);
}

QCoro::Task<void> WordbookPageCubit::loadWords()
{
    // Only one load runs at a time; a call made while loading returns at once.
    if (state().pageStatus == ListPageState::loading)
        co_return;
    // The loading state is shown only on the first load or when nothing is on display. Otherwise
    // the current words stay visible, and editing mode is kept, while the words refresh.
    if (state().pageStatus == ListPageState::initial || state().wordsDisplaying.isEmpty())
        emit(state().copyWith({.pageStatus = ListPageState::loading}));

    const Wordbook wordbook = state().wordbook;
    QPointer<WordbookPageCubit> self(this);
    QPointer<WordRepository> words = m_words;
    // Shared because every chunk's reply appends to it, and the last reply hands it to showLoaded.
    auto loaded = std::make_shared<QList<WordbookWordPtr>>();
    loaded->reserve(qsizetype(wordbook.wordMap().size()));
    QStringList toFetch;
    // Entries whose brief word is cached are filled in at once, and the rest are fetched. Example:
    // 120 entries with 100 cached leave 20 ids to fetch.
    for (const auto &[id, entry] : wordbook.wordMap()) {
        const WordPtr *word = words ? words->wordIdBriefMap().find(id) : nullptr;
        if (word && *word) {
            entry->setWord(*word);
            loaded->append(entry);
        } else {
            toFetch.append(id);
        }
    }
    // With every word cached, no call is made and the words show at once.
    if (toFetch.isEmpty()) {
        showLoaded(wordbook, std::move(*loaded));
        co_return;
    }

    while (!toFetch.isEmpty()) {
        json::object params;
        params.emplace("deEntryIds", takeChunk(toFetch));
        // True only for the chunk that emptied toFetch. Chunks are awaited in order, so only the
        // last reply shows the words, after the earlier chunks have been handled.
        const bool last = toFetch.isEmpty();
        OVService::Success<void> onReply = [self, words, wordbook, loaded, last](json::value data) {
            const json::value *list = data.is_object() ? data.get_object().if_contains("words") : nullptr;
            // A "words" member that is present but neither null nor an array fails the whole page.
            // That chunk then shows nothing, even when it is the last.
            if (list && !list->is_null() && !list->is_array()) {
                if (self)
                    self->failWith(WordbookErrors::assertionFailure("the service sent no list of words"), true);
                return;
            }
            // Ids the dictionary no longer has come back as no words: the chunk adds nothing, and
            // the words of the other chunks are still shown.
            if (!list || list->is_null() || list->get_array().empty()) {
                if (self)
                    self->addError(WordbookErrors::assertionFailure("the service sent no words"));
                if (last && self)
                    self->showLoaded(wordbook, std::move(*loaded));
                return;
            }
            // Entries are looked up in the wordbook shown now, which may have changed meanwhile.
            const Wordbook current = self ? self->state().wordbook : wordbook;
            // Each word is cached in the repository and attached to its matching entry. Words
            // whose ids are not in the current map are cached but not shown.
            for (const json::value &element : list->get_array()) {
                WordPtr word = Word::fromJSON(element);
                if (words)
                    words->cacheWordInWordMap(word);
                const WordbookWordPtr *entry = word->id() ? current.wordMap().find(*word->id()) : nullptr;
                if (entry) {
                    (*entry)->setWord(word);
                    loaded->append(*entry);
                }
            }
            if (last && self)
                self->showLoaded(wordbook, std::move(*loaded));
        };
        // A failed chunk marks the whole page failed; the loop still sends the remaining chunks.
        OVService::Failed<void> onFailed = [self](QString) {
            if (self)
                self->failWith(WordbookErrors::generic(), true);
        };
        auto task = OVService::callFunctionWithTryCatch(QStringLiteral("word.wordsDetails"), std::move(params),
                                                        onReply, onFailed, kOptions);
        co_await std::move(task);
    }
}

void WordbookPageCubit::showLoaded(const Wordbook &loadedFrom, QList<WordbookWordPtr> loaded)
{
    // The wordbook was dropped while its words loaded.
    if (state().wordbook.id() != loadedFrom.id())
        return;
    // The words are sorted in the current order, which may have changed during the load.
    sortWords(loaded, state().sortState);
    // Editing with words to show keeps the mode. Otherwise the page goes to normal, which also
    // ends editing when no words came back.
    if (state().pageStatus == ListPageState::editing && !loaded.isEmpty())
        emit(state().copyWith({.wordsDisplaying = std::move(loaded)}));
    else
        emit(state().copyWith({.pageStatus = ListPageState::normal, .wordsDisplaying = std::move(loaded)}));
}

// pageFailed picks a page-level failure, as for loading words, over the operation status, as for
// moving or removing.
void WordbookPageCubit::failWith(std::exception_ptr error, bool pageFailed)
{
    addError(error);
    if (pageFailed)
        emit(state().copyWith({.error = error, .pageStatus = ListPageState::failed}));
    else
        emit(state().copyWith({.status = NetworkStatus::failed, .error = error}));
}

void WordbookPageCubit::sortWords(QList<WordbookWordPtr> &list, ListPageSortState sortState)
{
    // QString orders by UTF-16 code units: upper case before lower case, umlauts after z.
    if (sortState == ListPageSortState::byAlphabet) {
        // A stable sort keeps entries with equal headwords in their current order.
        std::stable_sort(list.begin(), list.end(), [](const WordbookWordPtr &a, const WordbookWordPtr &b) {
            return headword(a) < headword(b);
        });
        return;
    }
    // A local time's instant costs time-zone lookups: one key per entry, not one per comparison.
    // The keys are sorted with the entries' places, not the entries: no reference counts change
    // while a 5,000-word wordbook is merged.
    struct Keyed
    {
        qint64 msecs;
        int microsecond;
        qsizetype at;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    IsoTime::EpochMsecs instants;
    for (qsizetype i = 0; i < list.size(); ++i)
        keyed.push_back({instants.of(list.at(i)->addedAt().time), list.at(i)->addedAt().microsecond, i});
    // Newest first: the larger millisecond instant comes first, then the larger microsecond, then
    // the headword in ascending order. Example: two entries in the same millisecond at
    // microseconds 500 and 200 put the 500 entry first.
    const auto before = [&list](const Keyed &a, const Keyed &b) {
        if (a.msecs != b.msecs)
            return a.msecs > b.msecs;
        if (a.microsecond != b.microsecond)
            return a.microsecond > b.microsecond;
        return headword(list.at(a.at)) < headword(list.at(b.at));
    };
    std::stable_sort(keyed.begin(), keyed.end(), before);
    QList<WordbookWordPtr> sorted;
    sorted.reserve(list.size());
    // Each entry is moved out of list exactly once, by its original place, and then list is
    // replaced whole.
    for (const Keyed &k : keyed)
        sorted.append(std::move(list[k.at]));
    list = std::move(sorted);
}

void WordbookPageCubit::setNewSortState(ListPageSortState sortState)
{
    // Choosing the current order is a no-op; otherwise the displayed words are re-sorted on a
    // copy.
    if (sortState == state().sortState)
        return;
    QList<WordbookWordPtr> sorted = state().wordsDisplaying;
    sortWords(sorted, sortState);
    emit(state().copyWith({.sortState = sortState, .wordsDisplaying = std::move(sorted)}));
}

void WordbookPageCubit::switchToEditMode()
{
    emit(state().copyWith({.pageStatus = ListPageState::editing}));
}

void WordbookPageCubit::switchToNormalMode()
{
    emit(state().copyWith({.pageStatus = ListPageState::normal}));
    // Leaving edit mode also clears the selection.
    unselectAll();
}

void WordbookPageCubit::selectWord(const Word &word)
{
    // A word without an id cannot be selected; inserting an id that is already there changes
    // nothing.
    if (!word.id())
        return;
    QSet<QString> selected = state().wordIdsSelected;
    selected.insert(*word.id());
    emit(state().copyWith({.wordIdsSelected = std::move(selected)}));
}

void WordbookPageCubit::unselectWord(const Word &word)
{
    if (!word.id())
        return;
    QSet<QString> selected = state().wordIdsSelected;
    selected.remove(*word.id());
    emit(state().copyWith({.wordIdsSelected = std::move(selected)}));
}

void WordbookPageCubit::toggleSelectWord(const Word &word)
{
    // A word without an id goes to selectWord, which ignores it.
    if (word.id() && state().wordIdsSelected.contains(*word.id()))
        unselectWord(word);
    else
        selectWord(word);
}

void WordbookPageCubit::selectAllWords()
{
    // Only displayed words that have an id are selected, and this replaces any earlier selection.
    QSet<QString> all;
    for (const WordbookWordPtr &entry : state().wordsDisplaying) {
        if (entry->word() && entry->word()->id())
            all.insert(*entry->word()->id());
    }
    emit(state().copyWith({.wordIdsSelected = std::move(all)}));
}

void WordbookPageCubit::unselectAll()
{
    emit(state().copyWith({.wordIdsSelected = QSet<QString>()}));
}

QCoro::Task<void> WordbookPageCubit::moveToWordbook(QSet<QString> wordIdsSelected, QString wordbookToId)
{
    return changeWords(true, std::move(wordIdsSelected), std::move(wordbookToId));
}

QCoro::Task<void> WordbookPageCubit::removeFromWordbook(QSet<QString> wordIdsSelected)
{
    return changeWords(false, std::move(wordIdsSelected), QString());
}

QCoro::Task<void> WordbookPageCubit::changeWords(bool move, QSet<QString> ids, QString wordbookToId)
{
    // Loading is emitted even for an empty selection, followed at once by succeeded, so the caller
    // sees one finished operation without a service call.
    emit(state().copyWith({.status = NetworkStatus::loading}));
    if (ids.isEmpty()) {
        emit(state().copyWith({.status = NetworkStatus::succeeded}));
        co_return;
    }
    QPointer<WordbookPageCubit> self(this);
    QPointer<WordbooksCubit> list = m_wordbooksCubit;
    const quint64 user = list ? list->userGeneration() : 0;
    // The source wordbook is fixed before the first chunk is sent.
    const QString wordbookFromId = state().wordbook.id();
    // Ids go into chunks in the set's iteration order, which QSet does not define.
    QStringList remaining(ids.cbegin(), ids.cend());
    while (!remaining.isEmpty()) {
        json::object params;
        params.emplace("wordIds", takeChunk(remaining));
        params.emplace("wordbookFromId", wordbookFromId.toStdString());
        if (move)
            params.emplace("wordbookToId", wordbookToId.toStdString());
        const bool last = remaining.isEmpty();
        OVService::Success<void> onReply = [self, list, user, move, last](json::value data) {
            // The last reply carries the service's state after every chunk.
            if (!last)
                return;
            if (move) {
                // A move reply carries every wordbook, both source and target; an empty list fails
                // the operation and leaves the list unchanged.
                QList<Wordbook> wordbooks = Wordbook::listFromReply(data);
                if (wordbooks.isEmpty()) {
                    if (self)
                        self->failWith(WordbookErrors::assertionFailure("the service sent no wordbook"), false);
                    return;
                }
                // A closed cubit gets no state change, toast or selection change, but the list
                // still gets the update.
                if (self && !self->isClosed()) {
                    self->emit(self->state().copyWith({.status = NetworkStatus::succeeded}));
                    ToastLayer::instance().showText(S::current().moved_successfuly(), kSuccessToastMs);
                    self->unselectAll();
                }
                if (list && list->userGeneration() == user)
                    list->updateWithNewWordbooks(wordbooks);
                return;
            }
            if (self && !self->isClosed()) {
                self->emit(self->state().copyWith({.status = NetworkStatus::succeeded}));
                ToastLayer::instance().showText(S::current().removed_successfully(), kSuccessToastMs);
                self->unselectAll();
            }
            // A removal reply carries only the source wordbook.
            const Wordbook changed = Wordbook::fromReply(data);
            if (list && list->userGeneration() == user)
                list->updateWithNewWordbook(changed);
        };
        // A failed chunk marks the operation failed while the loop goes on with the remaining
        // chunks. A lost reply makes the list reread itself.
        OVService::Failed<void> onFailed = [self, list, user](QString code) {
            if (self)
                self->failWith(WordbookErrors::generic(), false);
            if (list && WordbooksCubit::isLostReply(code))
                list->rereadAfterLostReply(user);
        };
        const QString action = move ? QStringLiteral("user.wordbook.moveWordsToWordbook")
                                    : QStringLiteral("user.wordbook.removeWordsFromWordbook");
        auto task = OVService::callFunctionWithTryCatch(action, std::move(params), onReply, onFailed, kOptions);
        co_await std::move(task);
    }
}
