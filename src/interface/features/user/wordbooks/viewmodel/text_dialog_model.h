#pragma once

#include "common/bloc/state_holder.h"
#include "models/wordbook.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class WordbooksCubit;
class WordbookCubit;

// The name dialog behind a tappable area: a title, a name field and Cancel beside an action that
// spins while its holder loads and is enabled only once a name has been typed. The entered text
// starts empty even with an initial text, so an unchanged name never enables the action.
class TextDialogModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by TextDialogInkWell")
    Q_PROPERTY(QString dialogTitle READ dialogTitle CONSTANT)
    Q_PROPERTY(QString initialText READ initialText CONSTANT)
    Q_PROPERTY(QString actionTitle READ actionTitle CONSTANT)
    Q_PROPERTY(QString enteredText READ enteredText NOTIFY changed)
    Q_PROPERTY(bool actionLoading READ actionLoading NOTIFY changed)
    Q_PROPERTY(bool actionEnabled READ actionEnabled NOTIFY changed)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
public:
    using Action = std::function<void(TextDialogModel &dialog, const QString &text)>;

    TextDialogModel(StateHolderBase *holder, QString dialogTitle, QString initialText, QString actionTitle,
                    Action onAction, QObject *parent = nullptr);

    QString dialogTitle() const { return m_dialogTitle; }
    QString initialText() const { return m_initialText; }
    QString actionTitle() const { return m_actionTitle; }
    QString enteredText() const { return m_enteredText; }
    bool actionLoading() const;
    bool actionEnabled() const { return !actionLoading() && !m_enteredText.isEmpty(); }
    // From its making until cancelled or done.
    bool isOpen() const { return m_open; }

    // Each change of the field.
    Q_INVOKABLE void setEnteredText(const QString &text);
    // Also what closing the dialog's view does: the model goes with it.
    Q_INVOKABLE void cancel();
    // The action button; does nothing while disabled.
    Q_INVOKABLE void act();

    // Closes the dialog when the holder's next finished state is a success; a failure leaves it
    // open with the text.
    void closeOnSuccessOf(StateHolderBase *holder);

    // A new dialog for a page to show; it deletes itself when it closes.
    static TextDialogModel *open(StateHolderBase *holder, const QString &dialogTitle, const QString &initialText,
                                 const QString &actionTitle, Action onAction, QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
    // Once, when it closes; the view closes with it.
    void closed();

private:
    QPointer<StateHolderBase> m_holder;
    QString m_dialogTitle;
    QString m_initialText;
    QString m_actionTitle;
    QString m_enteredText;
    Action m_onAction;
    bool m_open = true;
};

// The two uses of the name dialog; the view model that asks for one hands it to its page.
namespace TextDialogInkWell {
// Asks for a name and creates the wordbook through the list holder.
TextDialogModel *openCreateWordbook(WordbooksCubit *wordbooksCubit, QObject *parent = nullptr);
// Asks for a new name; the dialog starts with the current name (or "Default").
TextDialogModel *openRenameWordbook(WordbookCubit *wordbookCubit, const Wordbook &wordbook,
                                    QObject *parent = nullptr);
} // namespace TextDialogInkWell
