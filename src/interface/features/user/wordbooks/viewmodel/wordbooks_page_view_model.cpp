/*
 * Backs the wordbooks page: it subscribes to a WordbooksCubit and rebuilds the row model from that
 * cubit's state on every state change, then emits changed. Row taps and menu entries look rows up
 * in that model and act through routes, a confirmation prompt, or rename and create dialogs handed
 * to the page by signal. A page-owned WordbookCubit is made lazily for removal and closed in the
 * destructor, while the app-wide one serves renaming.
 */
#include "wordbooks_page_view_model.h"

#include "common/widgets/prompt.h"
#include "features/user/wordbooks/wordbooks_routes.h"
#include "i18n/s.h"
#include "text_dialog_model.h"
#include "routers/navigator.h"

WordbooksPageViewModel::WordbooksPageViewModel(QObject *parent)
    : QObject(parent), m_rows(new WordbookRowsModel(this))
{}

WordbooksPageViewModel::WordbooksPageViewModel(WordbooksCubit *wordbooksCubit, WordbookCubit *appWordbookCubit,
                                               QObject *parent)
    : WordbooksPageViewModel(parent)
{
    m_appWordbookCubit = appWordbookCubit;
    // Goes through the setter so the subscription and the first refresh happen as they would when
    // QML sets the property.
    setWordbooksCubit(wordbooksCubit);
}

WordbooksPageViewModel::~WordbooksPageViewModel()
{
    // Disconnecting first keeps a state change from calling refresh() on an object being
    // destroyed.
    disconnect(m_subscription);
    if (m_wordbookCubit)
        m_wordbookCubit->close();
}

void WordbooksPageViewModel::setWordbooksCubit(WordbooksCubit *cubit)
{
    // Setting the same cubit again does nothing, so no second connection is made.
    if (cubit == m_wordbooksCubit)
        return;
    disconnect(m_subscription);
    m_wordbooksCubit = cubit;
    if (cubit)
        m_subscription = connect(cubit, &StateHolderBase::stateChanged, this, [this] { refresh(); });
    // Refresh runs even for a null cubit, which empties the rows.
    refresh();
}

WordbookCubit *WordbooksPageViewModel::wordbookCubit()
{
    if (!m_wordbookCubit && m_wordbooksCubit)
        m_wordbookCubit = new WordbookCubit(m_wordbooksCubit, this);
    return m_wordbookCubit;
}

bool WordbooksPageViewModel::showsSpinner() const
{
    return m_wordbooksCubit && m_wordbooksCubit->state().status == NetworkStatus::loading
           && m_wordbooksCubit->state().wordbooks().isEmpty();
}

void WordbooksPageViewModel::refresh()
{
    QList<WordbookRowsModel::Row> rows;
    if (m_wordbooksCubit) {
        const WordbooksState &state = m_wordbooksCubit->state();
        for (const Wordbook &wordbook : state.wordbooks()) {
            // Each row carries the wordbook, its display name, and whether it equals the state's
            // most recently updated wordbook.
            rows.append({wordbook, WordbookRowsModel::displayName(wordbook),
                         state.latestUpdatedWordbook() && *state.latestUpdatedWordbook() == wordbook});
        }
    }
    m_rows->setRows(std::move(rows));
    Q_EMIT changed();
}

const Wordbook *WordbooksPageViewModel::find(const QString &id) const
{
    for (const auto &row : m_rows->rows()) {
        if (row.wordbook.id() == id)
            return &row.wordbook;
    }
    return nullptr;
}

void WordbooksPageViewModel::openWordbook(int row)
{
    if (const auto *r = m_rows->row(row))
        WordbookPageRoute::open(r->wordbook);
}

void WordbooksPageViewModel::showMenu(int row, const QRectF &anchor)
{
    const auto *r = m_rows->row(row);
    if (!r)
        return;
    Q_EMIT menuRequested(r->wordbook.id(), anchor);
}

void WordbooksPageViewModel::removeFromMenu(const QString &wordbookId)
{
    WordbookCubit *holder = wordbookCubit();
    // Ids no longer listed are ignored, such as a wordbook removed while its menu was open.
    if (!holder || !find(wordbookId))
        return;
    // The prompt's callback can run after the cubit is gone, and the QPointer turns that case into
    // a no-op.
    QPointer<WordbookCubit> guard(holder);
    Prompt::showConfirmAlert(
        holder, S::current().sure_to_remove_wordbook(),
        [guard, wordbookId](const PromptButton::Dismiss &) {
            if (guard)
                guard->removeWordbook(wordbookId);
        },
        std::nullopt, PromptDefault::cancel);
}

void WordbooksPageViewModel::renameFromMenu(const QString &wordbookId)
{
    const Wordbook *wordbook = find(wordbookId);
    // Needs both a listed wordbook and the app-wide cubit; otherwise no dialog is requested.
    if (wordbook && m_appWordbookCubit)
        Q_EMIT textDialogRequested(TextDialogInkWell::openRenameWordbook(m_appWordbookCubit, *wordbook, this));
}

void WordbooksPageViewModel::createWordbook()
{
    if (!m_wordbooksCubit)
        return;
    TextDialogModel *dialog = TextDialogInkWell::openCreateWordbook(m_wordbooksCubit, this);
    // The dialog closes on the list that holds the new wordbook: its row is the one that was not
    // there before. A cancelled dialog finds none.
    QSet<QString> before;
    for (const auto &row : m_rows->rows())
        before.insert(row.wordbook.id());
    connect(dialog, &TextDialogModel::closed, this, [this, before] {
        const auto &rows = m_rows->rows();
        for (int i = 0; i < rows.size(); ++i) {
            if (!before.contains(rows.at(i).wordbook.id())) {
                Q_EMIT rowFocusRequested(i);
                return;
            }
        }
    });
    Q_EMIT textDialogRequested(dialog);
}
