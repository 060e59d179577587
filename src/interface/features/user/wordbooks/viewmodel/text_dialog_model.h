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
    bool isOpen() const { return m_popupId != 0; }
    int popupId() const { return m_popupId; }

    // Each change of the field.
    Q_INVOKABLE void setEnteredText(const QString &text);
    Q_INVOKABLE void cancel();
    // The action button; does nothing while disabled.
    Q_INVOKABLE void act();

    // Closes the dialog when the holder's next finished state is a success; a failure leaves it
    // open with the text.
    void closeOnSuccessOf(StateHolderBase *holder);

    // Shows a new dialog in the popup layer; it deletes itself when it closes.
    static TextDialogModel *open(StateHolderBase *holder, const QString &dialogTitle, const QString &initialText,
                                 const QString &actionTitle, Action onAction);

Q_SIGNALS:
    void changed();

private:
    QPointer<StateHolderBase> m_holder;
    QString m_dialogTitle;
    QString m_initialText;
    QString m_actionTitle;
    QString m_enteredText;
    Action m_onAction;
    int m_popupId = 0;
};

// The two uses of the name dialog.
namespace TextDialogInkWell {
// Asks for a name and creates the wordbook through the list holder.
TextDialogModel *openCreateWordbook(WordbooksCubit *wordbooksCubit);
// Asks for a new name; the dialog starts with the current name (or "Default").
TextDialogModel *openRenameWordbook(WordbookCubit *wordbookCubit, const Wordbook &wordbook);
} // namespace TextDialogInkWell
