/*
 * Drives the add-to-wordbook button and menu for one word. Once it has the list holder, it follows
 * that list, and as soon as the list has loaded and the word has an id it creates a
 * WordInWordbookCubit for the word. Every change of either holder runs refresh, which rebuilds the
 * menu rows, the availability flag and the button's label and icon. A word with another id closes
 * that holder, and the next refresh makes a new one. Taps start add or remove operations on the
 * holder as detached tasks.
 */
#include "add_to_wordbook_view_model.h"

#include "i18n/s.h"
#include "text_dialog_model.h"
#include "util/run_detached.h"

AddToWordbookViewModel::AddToWordbookViewModel(QObject *parent)
    : QObject(parent), m_menuRows(new WordbookRowsModel(this))
{}

AddToWordbookViewModel::AddToWordbookViewModel(WordPtr word, WordbooksCubit *wordbooksCubit, QObject *parent)
    : AddToWordbookViewModel(parent)
{
    m_word = std::move(word);
    m_wordbooksCubit = wordbooksCubit;
    // Starts at once because the list holder is known here; the default constructor waits for a
    // later setWordbooksCubit and start.
    start();
}

AddToWordbookViewModel::~AddToWordbookViewModel()
{
    // The list subscription is cut before the holder is closed; the holder is a child of this
    // object.
    disconnect(m_listSubscription);
    if (m_cubit)
        m_cubit->close();
}

void AddToWordbookViewModel::setWordVariant(const QVariant &word)
{
    WordPtr next = word.value<WordPtr>();
    // An equal value changes nothing, and judge keeps the holder when the new word has the same
    // id.
    if (next == m_word)
        return;
    m_word = std::move(next);
    // The page's entry changed (its details arrived with the id, or another entry answered).
    if (m_started)
        judge();
}

void AddToWordbookViewModel::setWordbooksCubit(WordbooksCubit *cubit)
{
    // Ignored after start, because the subscription stays bound to the holder given first.
    if (!m_started)
        m_wordbooksCubit = cubit;
}

void AddToWordbookViewModel::start()
{
    if (m_started || !m_wordbooksCubit)
        return;
    m_started = true;
    m_listSubscription = connect(m_wordbooksCubit, &StateHolderBase::stateChanged, this, [this] { refresh(); });
    judge();
}

void AddToWordbookViewModel::judge()
{
    const std::optional<QString> id = m_word ? m_word->id() : std::nullopt;
    // The holder is also dropped when the new word has no id; with an unchanged id it is kept.
    if (m_cubit && (!id || m_cubit->word()->id() != id)) {
        // A holder follows one entry: another one starts afresh.
        m_cubit->close();
        m_cubit->deleteLater();
        m_cubit = nullptr;
    }
    if (id && m_wordbooksCubit) {
        const NetworkStatus status = m_wordbooksCubit->state().status;
        // A list that failed or never loaded stays so until someone asks: this page needs it.
        if (status == NetworkStatus::failed || status == NetworkStatus::initial)
            m_wordbooksCubit->loadWordbooks();
    }
    refresh();
}

void AddToWordbookViewModel::refresh()
{
    // Needs both an id and a loaded list; until then no holder exists and the rows stay empty.
    if (!m_cubit && m_wordbooksCubit && m_word && m_word->id()
        && m_wordbooksCubit->state().status == NetworkStatus::succeeded) {
        m_cubit = new WordInWordbookCubit(m_word, m_wordbooksCubit, this);
        connect(m_cubit, &StateHolderBase::stateChanged, this, [this] { refresh(); });
    }
    // Shown while the list is the user's: also while it reloads, not once it was dropped with
    // its user.
    m_available = m_cubit && m_wordbooksCubit
                  && (m_wordbooksCubit->state().status == NetworkStatus::succeeded
                      || !m_wordbooksCubit->state().wordbooks().isEmpty());
    // Without a holder, the published rows are empty.
    QList<WordbookRowsModel::Row> rows;
    if (m_cubit) {
        const WordInWordbookState &s = m_cubit->state();
        const auto &latest = s.wordbooksState().latestUpdatedWordbook();
        for (const Wordbook &w : s.wordbooksState().wordbooks()) {
            // A running operation on that wordbook shows loading even when the word is in it;
            // otherwise a check when the word is in it and a plus when it is not. The latest
            // updated wordbook is flagged by comparing values.
            WordbookRowsModel::Mark mark = s.statusOf(w.id()) == NetworkStatus::loading ? WordbookRowsModel::Mark::loading
                                           : s.hasWord(w.id())                            ? WordbookRowsModel::Mark::check
                                                                                          : WordbookRowsModel::Mark::plus;
            rows.append({w, WordbookRowsModel::displayName(w), latest && *latest == w, mark});
        }
    }
    m_menuRows->setRows(std::move(rows));
    Q_EMIT changed();
}

bool AddToWordbookViewModel::showsIcon() const
{
    // Until a holder exists the icon shows, so the label reads add to wordbook rather than
    // loading.
    return !m_cubit || !m_cubit->state().anyWordbookLoading();
}

bool AddToWordbookViewModel::checked() const
{
    return m_cubit && m_cubit->state().anyWordbookContainsWord();
}

QString AddToWordbookViewModel::label() const
{
    if (!showsIcon())
        return S::current().loading();
    return checked() ? S::current().added() : S::current().add_to_wordbook();
}

void AddToWordbookViewModel::tap(const QRectF &anchor)
{
    if (!m_cubit)
        return;
    const WordInWordbookState &s = m_cubit->state();
    // When the word is in no wordbook, a tap adds it straight to the latest updated one. The menu
    // opens in every case.
    if (!s.anyWordbookContainsWord() && s.wordbooksState().latestUpdatedWordbook())
        runDetached(m_cubit->addToWordbook(s.wordbooksState().latestUpdatedWordbook()->id()),
                    m_cubit);
    Q_EMIT menuRequested(anchor);
}

void AddToWordbookViewModel::tapMenuRow(int row)
{
    const auto *r = m_menuRows->row(row);
    if (!r || !m_cubit || !m_word || !m_word->id())
        return;
    // The row's wordbook map, as of the last refresh, decides: a word already in it is removed,
    // otherwise it is added.
    if (r->wordbook.wordMap().contains(*m_word->id()))
        runDetached(m_cubit->removeFromWordbook(r->wordbook.id()), m_cubit);
    else
        runDetached(m_cubit->addToWordbook(r->wordbook.id()), m_cubit);
}

void AddToWordbookViewModel::createWordbook()
{
    if (m_wordbooksCubit)
        Q_EMIT textDialogRequested(TextDialogInkWell::openCreateWordbook(m_wordbooksCubit, this));
}
