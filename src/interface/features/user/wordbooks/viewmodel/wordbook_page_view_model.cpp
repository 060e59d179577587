/*
 * Connects one wordbook's page cubit and the app-wide wordbook list to QML properties. start makes
 * the page cubit once the list is known, either from componentComplete or from the full
 * constructor, and subscribes refresh to the state changes of both. refresh rebuilds the word rows
 * and the picker rows, then calls publish, which compares a Shown snapshot with the previous one
 * and emits only the signals whose values changed. User actions go to the cubit, often through
 * confirm prompts. Those prompts and the name dialogs are tracked so that they can all be closed
 * when the wordbook disappears.
 */
#include "wordbook_page_view_model.h"

#include "common/widgets/prompt.h"
#include "features/search/search_route.h"
#include "features/user/wordbooks/wordbooks_routes.h"
#include "i18n/s.h"
#include "repositories/word_repository.h"
#include "text_dialog_model.h"
#include "routers/navigator.h"
#include "util/run_detached.h"

#include <utility>

WordbookPageViewModel::WordbookPageViewModel(QObject *parent)
    : QObject(parent),
      m_wordRepository(&WordRepository::instance()),
      m_words(new WordbookWordsModel(this)),
      m_pickerRows(new WordbookRowsModel(this))
{
    // Takes the snapshot of the state before the cubit exists, so the first publish compares
    // against what the page actually showed.
    m_shown = shown();
}

WordbookPageViewModel::WordbookPageViewModel(const Wordbook &wordbook, WordbooksCubit *wordbooksCubit,
                                             WordRepository *words, QObject *parent)
    : WordbookPageViewModel(parent)
{
    m_wordbook = wordbook;
    m_wordbooksCubit = wordbooksCubit;
    m_wordRepository = words;
    // No componentComplete follows this constructor, so the page starts here.
    start();
}

WordbookPageViewModel::~WordbookPageViewModel()
{
    disconnect(m_listSubscription);
    if (m_cubit)
        m_cubit->close();
}

void WordbookPageViewModel::componentComplete()
{
    start();
}

QVariant WordbookPageViewModel::wordbookVariant() const
{
    return QVariant::fromValue(m_wordbook);
}

void WordbookPageViewModel::setWordbookVariant(const QVariant &wordbook)
{
    // Once the cubit exists the wordbook is fixed, and values that are not a Wordbook are ignored.
    if (m_cubit || !wordbook.canConvert<Wordbook>())
        return;
    m_wordbook = wordbook.value<Wordbook>();
    Q_EMIT wordbookChanged();
    // Before the cubit exists the title comes from this wordbook, so it may change.
    publish();
}

void WordbookPageViewModel::setWordbooksCubit(WordbooksCubit *cubit)
{
    if (cubit == m_wordbooksCubit)
        return;
    m_wordbooksCubit = cubit;
    Q_EMIT wordbooksCubitChanged();
}

void WordbookPageViewModel::start()
{
    // Runs at most once, and only when a list has been set.
    if (m_cubit || !m_wordbooksCubit)
        return;
    m_cubit = new WordbookPageCubit(m_wordbook, m_wordbooksCubit, m_wordRepository, this);
    connect(m_cubit, &StateHolderBase::stateChanged, this, [this] { refresh(); });
    m_listSubscription = connect(m_wordbooksCubit, &StateHolderBase::stateChanged, this, [this] { refresh(); });
    refresh();
    // Only a cubit still in its initial state gets a first load.
    if (m_cubit->state().pageStatus == ListPageState::initial)
        runDetached(m_cubit->loadWords(), this);
}

void WordbookPageViewModel::refresh()
{
    if (!m_cubit)
        return;
    const WordbookPageState &s = m_cubit->state();
    // Words show only in normal or editing mode, and selection marks only in editing mode; in
    // every other state the list is empty.
    m_words->update(s.pageStatus == ListPageState::normal || s.pageStatus == ListPageState::editing
                        ? s.wordsDisplaying
                        : QList<WordbookWordPtr>(),
                    s.pageStatus == ListPageState::editing ? s.wordIdsSelected : QSet<QString>());
    QList<WordbookRowsModel::Row> rows;
    if (m_wordbooksCubit) {
        // The picker offers every wordbook except this one: with the list A, B, C on B's page, the
        // rows are A and C.
        for (const Wordbook &w : m_wordbooksCubit->state().wordbooks()) {
            if (w.id() != s.wordbook.id())
                rows.append({w, WordbookRowsModel::displayName(w)});
        }
    }
    m_pickerRows->setRows(std::move(rows));
    // Kept as a snapshot so that a move confirmed later takes the selection the picker was built
    // from.
    m_pickerSelection = s.wordIdsSelected;
    // Only the step from having an id to an empty id closes the dialogs. The flag starts true, so
    // a page whose wordbook is gone from the start closes them on its first refresh.
    const bool hadWordbook = std::exchange(m_hasWordbook, !s.wordbook.id().isEmpty());
    if (hadWordbook && !m_hasWordbook)
        closeDialogs();
    publish();
}

void WordbookPageViewModel::keepOpen(PromptModel *prompt)
{
    // Entries for prompts that have already been destroyed are dropped before a new one is added.
    m_prompts.removeAll(nullptr);
    m_prompts.append(prompt);
}

void WordbookPageViewModel::closeDialogs()
{
    // The lists are emptied before anything is dismissed, so a closing prompt or dialog that
    // reaches back into the view model finds nothing left to close.
    for (const QPointer<PromptModel> &prompt : std::exchange(m_prompts, {})) {
        if (prompt)
            prompt->dismiss();
    }
    for (const QPointer<TextDialogModel> &dialog : std::exchange(m_textDialogs, {})) {
        if (dialog)
            dialog->cancel();
    }
    Q_EMIT dialogsClosed();
}

WordbookPageViewModel::Shown WordbookPageViewModel::shown() const
{
    return {title(),         pageStatus(),     sortState(),        showsSpinner(), showsSearchButton(),
            canEdit(),       selectAllFilled(), selectAllEnabled(), moveEnabled()};
}

void WordbookPageViewModel::publish()
{
    // The new snapshot replaces the old one before any signal goes out, so any handler that reads
    // a property sees the current values.
    const Shown before = std::exchange(m_shown, shown());
    if (before.title != m_shown.title)
        Q_EMIT titleChanged();
    if (before.pageStatus != m_shown.pageStatus) {
        Q_EMIT pageStatusChanged();
        // Only a move into or out of editing mode counts: going from normal to loading emits
        // pageStatusChanged but not editingChanged.
        if ((before.pageStatus == ListPageState::editing) != editing())
            Q_EMIT editingChanged();
    }
    if (before.sortState != m_shown.sortState)
        Q_EMIT sortStateChanged();
    if (before.showsSpinner != m_shown.showsSpinner)
        Q_EMIT showsSpinnerChanged();
    if (before.showsSearchButton != m_shown.showsSearchButton)
        Q_EMIT showsSearchButtonChanged();
    if (before.canEdit != m_shown.canEdit)
        Q_EMIT canEditChanged();
    if (before.selectAllFilled != m_shown.selectAllFilled)
        Q_EMIT selectAllFilledChanged();
    if (before.selectAllEnabled != m_shown.selectAllEnabled)
        Q_EMIT selectAllEnabledChanged();
    if (before.moveEnabled != m_shown.moveEnabled)
        Q_EMIT moveEnabledChanged();
}

QString WordbookPageViewModel::title() const
{
    if (!m_cubit)
        return WordbookRowsModel::displayName(m_wordbook);
    // A wordbook dropped with its user names nothing.
    const Wordbook &shown = m_cubit->state().wordbook;
    return shown.id().isEmpty() ? QString() : WordbookRowsModel::displayName(shown);
}

ListPageState WordbookPageViewModel::pageStatus() const
{
    return m_cubit ? m_cubit->state().pageStatus : ListPageState::initial;
}

ListPageSortState WordbookPageViewModel::sortState() const
{
    return m_cubit ? m_cubit->state().sortState : ListPageSortState::byDate;
}

bool WordbookPageViewModel::showsSpinner() const
{
    return pageStatus() == ListPageState::initial || pageStatus() == ListPageState::loading;
}

bool WordbookPageViewModel::showsSearchButton() const
{
    // pageStatus is normal only when a cubit exists, so the cubit can be dereferenced here;
    // without one the status is initial.
    return pageStatus() == ListPageState::failed
           || (pageStatus() == ListPageState::normal && m_cubit->state().wordsDisplaying.isEmpty());
}

bool WordbookPageViewModel::canEdit() const
{
    return pageStatus() == ListPageState::normal && !m_cubit->state().wordsDisplaying.isEmpty();
}

bool WordbookPageViewModel::selectAllFilled() const
{
    if (!m_cubit)
        return false;
    const auto &s = m_cubit->state();
    // The selection is full when it matches the words shown: 3 shown and 3 selected gives true,
    // and 0 shown gives false.
    return !s.wordsDisplaying.isEmpty() && s.wordIdsSelected.size() == s.wordsDisplaying.size();
}

bool WordbookPageViewModel::selectAllEnabled() const
{
    return m_cubit && !m_cubit->state().wordsDisplaying.isEmpty();
}

bool WordbookPageViewModel::moveEnabled() const
{
    return m_cubit && !m_cubit->state().wordIdsSelected.isEmpty();
}

void WordbookPageViewModel::chooseSort(int index)
{
    if (m_cubit)
        m_cubit->setNewSortState(index == 1 ? ListPageSortState::byAlphabet : ListPageSortState::byDate);
}

void WordbookPageViewModel::exportWordbook()
{
    // The cubit's wordbook is preferred, since it follows later changes to the list. A wordbook
    // without an id is not exported.
    const Wordbook shown = m_cubit ? m_cubit->state().wordbook : m_wordbook;
    if (!shown.id().isEmpty())
        ExportWordbookRoute::open(shown);
}

void WordbookPageViewModel::edit()
{
    if (canEdit())
        m_cubit->switchToEditMode();
}

void WordbookPageViewModel::tapWord(int row)
{
    const WordPtr word = m_words->wordAt(row);
    if (editing() && word)
        m_cubit->toggleSelectWord(*word);
}

void WordbookPageViewModel::showWordMenu(int row, const QRectF &anchor)
{
    const WordPtr word = m_words->wordAt(row);
    // Only a word that has an id can be named in the menu request.
    if (pageStatus() != ListPageState::normal || !word || !word->id())
        return;
    Q_EMIT wordMenuRequested(*word->id(), anchor);
}

void WordbookPageViewModel::removeWordFromMenu(const QString &wordId)
{
    confirmRemove({wordId});
}

void WordbookPageViewModel::multiSelectFromMenu()
{
    if (m_cubit)
        m_cubit->switchToEditMode();
}

void WordbookPageViewModel::tapSelectAll()
{
    if (!selectAllEnabled())
        return;
    // Works as a toggle: a full selection is cleared, and anything less selects all.
    if (selectAllFilled())
        m_cubit->unselectAll();
    else
        m_cubit->selectAllWords();
}

void WordbookPageViewModel::showPicker(const QRectF &anchor)
{
    if (!moveEnabled())
        return;
    Q_EMIT pickerRequested(anchor);
}

void WordbookPageViewModel::pickWordbook(int row)
{
    // Rows out of range give null and are ignored.
    const auto *r = m_pickerRows->row(row);
    if (!r || !m_cubit)
        return;
    const QString toId = r->wordbook.id();
    // The ids, the target and a weak cubit are copied into the confirm callback, so a confirmation
    // that comes after the page or its cubit is gone does nothing.
    const QSet<QString> ids = m_pickerSelection;
    QPointer<WordbookPageCubit> cubit(m_cubit);
    // Kept so that closeDialogs can dismiss the prompt if the wordbook leaves the list.
    keepOpen(Prompt::showConfirmAlert(
        m_cubit, S::current().sure_to_move_these_words(),
        [cubit, ids, toId](const PromptButton::Dismiss &) {
            if (cubit)
                runDetached(cubit->moveToWordbook(ids, toId), cubit.data());
        },
        S::current().move_word_to_other_wordbook()));
}

void WordbookPageViewModel::createWordbookFromPicker()
{
    if (!m_wordbooksCubit)
        return;
    TextDialogModel *dialog = TextDialogInkWell::openCreateWordbook(m_wordbooksCubit, this);
    // Dialogs that have closed delete themselves and leave null entries, which are dropped here.
    m_textDialogs.removeAll(nullptr);
    m_textDialogs.append(dialog);
    Q_EMIT textDialogRequested(dialog);
}

void WordbookPageViewModel::removeSelected()
{
    // Remove takes the same selection as move, so both buttons enable together.
    if (removeEnabled())
        confirmRemove(m_cubit->state().wordIdsSelected);
}

void WordbookPageViewModel::confirmRemove(QSet<QString> ids)
{
    if (!m_cubit)
        return;
    QPointer<WordbookPageCubit> cubit(m_cubit);
    keepOpen(Prompt::showConfirmAlert(
        m_cubit, S::current().sure_to_remove_word_from_list(),
        [cubit, ids](const PromptButton::Dismiss &) {
            if (cubit)
                runDetached(cubit->removeFromWordbook(ids), cubit.data());
        },
        std::nullopt, PromptDefault::cancel));
}

void WordbookPageViewModel::exitEditing()
{
    if (m_cubit)
        m_cubit->switchToNormalMode();
}

void WordbookPageViewModel::searchWords()
{
    SearchRoute::open();
}
