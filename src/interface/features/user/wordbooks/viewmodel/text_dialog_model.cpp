#include "text_dialog_model.h"

#include "common/overlay/toast_layer.h"
#include "features/user/wordbooks/bloc/wordbook_cubit.h"
#include "features/user/wordbooks/bloc/wordbooks_cubit.h"
#include "features/user/wordbooks/viewmodel/wordbook_rows_model.h"
#include "i18n/s.h"

#include <QQmlEngine>

#include <memory>

TextDialogModel::TextDialogModel(StateHolderBase *holder, QString dialogTitle, QString initialText,
                                 QString actionTitle, Action onAction, QObject *parent)
    : QObject(parent),
      m_holder(holder),
      m_dialogTitle(std::move(dialogTitle)),
      m_initialText(std::move(initialText)),
      m_actionTitle(std::move(actionTitle)),
      m_onAction(std::move(onAction))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    if (holder)
        holder->listenAny([this] { Q_EMIT changed(); }, this);
}

bool TextDialogModel::actionLoading() const
{
    return m_holder && m_holder->isLoading();
}

void TextDialogModel::setEnteredText(const QString &text)
{
    if (text == m_enteredText)
        return;
    m_enteredText = text;
    Q_EMIT changed();
}

void TextDialogModel::cancel()
{
    if (m_popupId)
        ToastLayer::instance().closePopup(m_popupId);
}

void TextDialogModel::act()
{
    if (!actionEnabled() || !m_onAction)
        return;
    m_onAction(*this, m_enteredText);
}

void TextDialogModel::closeOnSuccessOf(StateHolderBase *holder)
{
    auto subscription = std::make_shared<StateSubscription>();
    QPointer<StateHolderBase> guard(holder);
    *subscription = holder->listenAny(
        [this, guard, subscription] {
            const NetworkStatus status = guard ? guard->networkStatus() : NetworkStatus::failed;
            if (status != NetworkStatus::succeeded && status != NetworkStatus::failed)
                return;
            subscription->cancel();
            if (status == NetworkStatus::succeeded)
                cancel();
        },
        this);
}

TextDialogModel *TextDialogModel::open(StateHolderBase *holder, const QString &dialogTitle,
                                       const QString &initialText, const QString &actionTitle, Action onAction)
{
    auto *dialog = new TextDialogModel(holder, dialogTitle, initialText, actionTitle, std::move(onAction));
    PopupOptions options;
    options.backgroundColor = QColor::fromRgbF(0, 0, 0, 0.54f);
    options.closeOnBackgroundTap = true;
    options.closeOnPageChange = true;
    QPointer<TextDialogModel> guard(dialog);
    dialog->m_popupId = ToastLayer::instance().showPopup(
        {QUrl(QStringLiteral("qrc:/OrvaneDict/features/user/wordbooks/widgets/TextDialog.qml")),
         {{QStringLiteral("model"), QVariant::fromValue<QObject *>(dialog)}}},
        options, [guard] {
            if (!guard)
                return;
            guard->m_popupId = 0;
            Q_EMIT guard->changed();
            guard->deleteLater();
        });
    return dialog;
}

namespace TextDialogInkWell {

TextDialogModel *openCreateWordbook(WordbooksCubit *wordbooksCubit)
{
    QPointer<WordbooksCubit> list(wordbooksCubit);
    return TextDialogModel::open(wordbooksCubit, S::current().create_wordbook(), QString(), S::current().create(),
                                 [list](TextDialogModel &dialog, const QString &text) {
                                     if (!list)
                                         return;
                                     dialog.closeOnSuccessOf(list);
                                     list->createWordbook(text);
                                 });
}

TextDialogModel *openRenameWordbook(WordbookCubit *wordbookCubit, const Wordbook &wordbook)
{
    QPointer<WordbookCubit> holder(wordbookCubit);
    const QString id = wordbook.id();
    return TextDialogModel::open(wordbookCubit, S::current().rename(), WordbookRowsModel::displayName(wordbook),
                                 S::current().rename(), [holder, id](TextDialogModel &dialog, const QString &text) {
                                     if (!holder)
                                         return;
                                     dialog.closeOnSuccessOf(holder);
                                     holder->renameWordbook(id, text);
                                 });
}

} // namespace TextDialogInkWell
