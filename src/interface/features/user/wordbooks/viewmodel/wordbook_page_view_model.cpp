#include "wordbook_page_view_model.h"

#include "common/overlay/toast_layer.h"
#include "common/widgets/prompt.h"
#include "i18n/s.h"
#include "repositories/word_repository.h"
#include "routers/navigator.h"
#include "text_dialog_model.h"
#include "util/run_detached.h"

namespace {
const QUrl kWordMenu(QStringLiteral("qrc:/OrvaneDict/features/user/wordbooks/widgets/WordMenu.qml"));
const QUrl kPicker(QStringLiteral("qrc:/OrvaneDict/features/user/wordbooks/widgets/WordbookPicker.qml"));
} // namespace

WordbookPageViewModel::WordbookPageViewModel(QObject *parent)
    : QObject(parent),
      m_wordRepository(&WordRepository::instance()),
      m_words(new WordbookWordsModel(this)),
      m_pickerRows(new WordbookRowsModel(this))
{}

WordbookPageViewModel::WordbookPageViewModel(const Wordbook &wordbook, WordbooksCubit *wordbooksCubit,
                                             WordRepository *words, QObject *parent)
    : WordbookPageViewModel(parent)
{
    m_wordbook = wordbook;
    m_wordbooksCubit = wordbooksCubit;
    m_wordRepository = words;
    start();
}

WordbookPageViewModel::~WordbookPageViewModel()
{
    m_listSubscription.cancel();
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
    if (!m_cubit && wordbook.canConvert<Wordbook>())
        m_wordbook = wordbook.value<Wordbook>();
}

void WordbookPageViewModel::start()
{
    if (m_cubit || !m_wordbooksCubit)
        return;
    m_cubit = new WordbookPageCubit(m_wordbook, m_wordbooksCubit, m_wordRepository, this);
    m_cubit->listenAny([this] { refresh(); }, this);
    m_listSubscription = m_wordbooksCubit->listenAny([this] { refresh(); }, this);
    refresh();
    if (m_cubit->state().pageStatus == ListPageState::initial)
        runDetached(m_cubit->loadWords(), this);
}

void WordbookPageViewModel::refresh()
{
    if (!m_cubit)
        return;
    const WordbookPageState &s = m_cubit->state();
    m_words->update(s.pageStatus == ListPageState::normal || s.pageStatus == ListPageState::editing
                        ? s.wordsDisplaying
                        : QList<WordbookWordPtr>(),
                    s.pageStatus == ListPageState::editing ? s.wordIdsSelected : QSet<QString>());
    QList<WordbookRowsModel::Row> rows;
    if (m_wordbooksCubit) {
        for (const Wordbook &w : m_wordbooksCubit->state().wordbooks()) {
            if (w.id() != s.wordbook.id())
                rows.append({w, WordbookRowsModel::displayName(w)});
        }
    }
    m_pickerRows->setRows(std::move(rows));
    m_pickerSelection = s.wordIdsSelected;
    Q_EMIT changed();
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
    const Wordbook shown = m_cubit ? m_cubit->state().wordbook : m_wordbook;
    if (!shown.id().isEmpty())
        NavigatorUtils::push(QStringLiteral("/user/wordbook/export"), QVariant::fromValue(shown));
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
    if (pageStatus() != ListPageState::normal || !word || !word->id())
        return;
    ToastLayer::instance().showPopup(
        {kWordMenu, {{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(this)},
                     {QStringLiteral("wordId"), *word->id()}}},
        PopupOptions::attachedCard(anchor));
}

void WordbookPageViewModel::removeWordFromMenu(const QString &wordId, int popupId)
{
    ToastLayer::instance().closePopup(popupId);
    confirmRemove({wordId});
}

void WordbookPageViewModel::multiSelectFromMenu(int popupId)
{
    ToastLayer::instance().closePopup(popupId);
    if (m_cubit)
        m_cubit->switchToEditMode();
}

void WordbookPageViewModel::tapSelectAll()
{
    if (!selectAllEnabled())
        return;
    if (selectAllFilled())
        m_cubit->unselectAll();
    else
        m_cubit->selectAllWords();
}

void WordbookPageViewModel::showPicker(const QRectF &anchor)
{
    if (!moveEnabled())
        return;
    ToastLayer::instance().showPopup({kPicker, {{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(this)}}},
                                     PopupOptions::attachedCard(anchor));
}

void WordbookPageViewModel::pickWordbook(int row, int popupId)
{
    const auto *r = m_pickerRows->row(row);
    if (!r || !m_cubit)
        return;
    ToastLayer::instance().closePopup(popupId);
    const QString toId = r->wordbook.id();
    const QSet<QString> ids = m_pickerSelection;
    QPointer<WordbookPageCubit> cubit(m_cubit);
    Prompt::showConfirmAlert(
        m_cubit, S::current().sure_to_move_these_words(),
        [cubit, ids, toId](const PromptButton::Dismiss &) {
            if (cubit)
                runDetached(cubit->moveToWordbook(ids, toId), cubit.data());
        },
        S::current().move_word_to_other_wordbook());
}

void WordbookPageViewModel::createWordbookFromPicker()
{
    if (m_wordbooksCubit)
        TextDialogInkWell::openCreateWordbook(m_wordbooksCubit);
}

void WordbookPageViewModel::removeSelected()
{
    if (removeEnabled())
        confirmRemove(m_cubit->state().wordIdsSelected);
}

void WordbookPageViewModel::confirmRemove(QSet<QString> ids)
{
    if (!m_cubit)
        return;
    QPointer<WordbookPageCubit> cubit(m_cubit);
    Prompt::showConfirmAlert(m_cubit, S::current().sure_to_remove_word_from_list(),
                             [cubit, ids](const PromptButton::Dismiss &) {
                                 if (cubit)
                                     runDetached(cubit->removeFromWordbook(ids), cubit.data());
                             });
}

void WordbookPageViewModel::exitEditing()
{
    if (m_cubit)
        m_cubit->switchToNormalMode();
}

void WordbookPageViewModel::searchWords()
{
    NavigatorUtils::push(QStringLiteral("/search"));
}
