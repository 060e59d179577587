/*
 * Holds the fixed texts of a name dialog and the text typed so far, mirrors its holder's loading
 * state, and runs a stored action when the enabled action button is pressed. A page receives the
 * model and binds its field to setEnteredText. act hands the text to the action, which in both
 * helpers first asks closeOnSuccessOf to watch the holder and then starts the holder's request.
 * cancel closes the dialog once and schedules its deletion.
 */
#include "text_dialog_model.h"

#include "features/user/wordbooks/bloc/wordbook_cubit.h"
#include "features/user/wordbooks/bloc/wordbooks_cubit.h"
#include "features/user/wordbooks/viewmodel/wordbook_rows_model.h"
#include "i18n/s.h"

#include <QQmlEngine>

TextDialogModel::TextDialogModel(StateHolderBase *holder, QString dialogTitle, QString initialText,
                                 QString actionTitle, Action onAction, QObject *parent)
    : QObject(parent),
      m_holder(holder),
      m_dialogTitle(std::move(dialogTitle)),
      m_initialText(std::move(initialText)),
      m_actionTitle(std::move(actionTitle)),
      m_onAction(std::move(onAction))
{
    // Keeps the QML engine from claiming the model once it reaches QML through a signal; it ends
    // through cancel's deleteLater or with its parent.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // Each state change of the holder re-notifies, so actionLoading and actionEnabled are read
    // again. With no holder, actionLoading stays false.
    if (holder)
        connect(holder, &StateHolderBase::stateChanged, this, &TextDialogModel::changed);
}

bool TextDialogModel::actionLoading() const
{
    // A holder that has been destroyed counts as not loading, so the action depends on the text
    // alone.
    return m_holder && m_holder->isLoading();
}

void TextDialogModel::setEnteredText(const QString &text)
{
    // The same text again sends no change signal.
    if (text == m_enteredText)
        return;
    m_enteredText = text;
    Q_EMIT changed();
}

void TextDialogModel::cancel()
{
    // Makes closing happen at most once: a later cancel, whether from a success watch or from a
    // page closing its dialogs, neither emits closed again nor schedules a second deletion.
    if (!m_open)
        return;
    m_open = false;
    Q_EMIT changed();
    Q_EMIT closed();
    // Deferred, because cancel can run from inside this object's own calls, such as the success
    // callback, which must be able to return first.
    deleteLater();
}

void TextDialogModel::act()
{
    // For example, a rename dialog opened with initial text "Words" and nothing typed stays
    // disabled.
    if (!actionEnabled() || !m_onAction)
        return;
    m_onAction(*this, m_enteredText);
}

void TextDialogModel::closeOnSuccessOf(StateHolderBase *holder)
{
    holder->whenSettled(this, [this](NetworkStatus status) {
        if (status == NetworkStatus::succeeded)
            cancel();
    });
}

TextDialogModel *TextDialogModel::open(StateHolderBase *holder, const QString &dialogTitle,
                                       const QString &initialText, const QString &actionTitle, Action onAction,
                                       QObject *parent)
{
    return new TextDialogModel(holder, dialogTitle, initialText, actionTitle, std::move(onAction), parent);
}

namespace TextDialogInkWell {

TextDialogModel *openCreateWordbook(WordbooksCubit *wordbooksCubit, QObject *parent)
{
    // The action may run after the list holder is gone, so it is held weakly and checked when the
    // action runs.
    QPointer<WordbooksCubit> list(wordbooksCubit);
    return TextDialogModel::open(wordbooksCubit, S::current().create_wordbook(), QString(), S::current().create(),
                                 [list](TextDialogModel &dialog, const QString &text) {
                                     if (!list)
                                         return;
                                     // The watch is set up before the request starts so that it
                                     // already exists when the request settles.
                                     dialog.closeOnSuccessOf(list);
                                     list->createWordbook(text);
                                 },
                                 parent);
}

TextDialogModel *openRenameWordbook(WordbookCubit *wordbookCubit, const Wordbook &wordbook, QObject *parent)
{
    QPointer<WordbookCubit> holder(wordbookCubit);
    // The id is copied so that the action does not depend on the caller's wordbook.
    const QString id = wordbook.id();
    return TextDialogModel::open(wordbookCubit, S::current().rename(), WordbookRowsModel::displayName(wordbook),
                                 S::current().rename(), [holder, id](TextDialogModel &dialog, const QString &text) {
                                     if (!holder)
                                         return;
                                     dialog.closeOnSuccessOf(holder);
                                     holder->renameWordbook(id, text);
                                 },
                                 parent);
}

} // namespace TextDialogInkWell
