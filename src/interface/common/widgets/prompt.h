#pragma once
// The small dialogs of the application: a title, an optional text and a row or column of
// buttons, shown as a popup of the ToastLayer.
#include "common/widgets/prompt_button.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

using PromptButtons = std::vector<std::shared_ptr<const PromptButton>>;

// The button that has the keyboard focus when a prompt opens, and that Enter runs while the focus
// is elsewhere in it: the main action, or Cancel where the action cannot be undone, so that an
// Enter pressed out of habit loses nothing.
enum class PromptDefault { action, cancel };

// One open prompt as the QML draws it.
class PromptModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by Prompt")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString content READ content CONSTANT)
    Q_PROPERTY(bool hasContent READ hasContent CONSTANT)
    Q_PROPERTY(bool isColumn READ isColumn CONSTANT)
    Q_PROPERTY(QList<QObject *> buttons READ buttonObjects CONSTANT)
    Q_PROPERTY(int defaultIndex READ defaultIndex CONSTANT)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
public:
    QString title() const { return m_title; }
    QString content() const { return m_content.value_or(QString()); }
    bool hasContent() const { return m_content.has_value(); }
    // Fewer than three buttons stand in a row, more in a column.
    bool isColumn() const { return m_buttons.size() >= 3; }
    const QList<PromptButtonView *> &buttons() const { return m_buttons; }
    QList<QObject *> buttonObjects() const;
    // The button of PromptDefault; -1 without buttons.
    int defaultIndex() const { return m_defaultIndex; }
    bool isOpen() const { return m_open; }
    int popupId() const { return m_popupId; }

    // The dismiss callback handed to the buttons.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void isOpenChanged();

private:
    friend class Prompt;
    PromptModel(PromptButtons buttons, QString title, std::optional<QString> content,
                PromptDefault defaultButton);
    void markClosed();

    PromptButtons m_descriptors;
    int m_defaultIndex = -1;
    QList<PromptButtonView *> m_buttons;
    QString m_title;
    std::optional<QString> m_content;
    int m_popupId = 0;
    bool m_open = true;
};

class Prompt
{
public:
    // Opens the prompt and returns at once; the model lives while the prompt is open (and until
    // the event loop deletes it after closing).
    static PromptModel *show(PromptButtons buttons, const QString &title,
                             std::optional<QString> content = std::nullopt,
                             PromptDefault defaultButton = PromptDefault::action);

    // Cancel, then Confirm bound to holder: the prompt closes when holder succeeds after Confirm
    // and stays, Confirm enabled again, after a failure.
    template<class State>
    static PromptModel *showConfirmAlert(Cubit<State> *holder, const QString &content,
                                         PromptButton::Action onConfirm,
                                         std::optional<QString> title = std::nullopt,
                                         PromptDefault defaultButton = PromptDefault::action)
    {
        return show(confirmButtons(std::make_shared<PromptButtonWithProgress>(
                        holder, std::move(onConfirm), confirmColor(), confirmText())),
                    title.value_or(confirmText()), content, defaultButton);
    }

    // The overlay's view that draws a prompt's model.
    static QString viewName();

private:
    static PromptButtons confirmButtons(std::shared_ptr<const PromptButton> confirm);
    static QColor cancelColor();
    static QColor confirmColor();
    static QString confirmText();
};
