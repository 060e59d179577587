#pragma once
// The buttons of a prompt: what they are (PromptButton, PromptButtonWithProgress) and how one is
// shown in an open prompt (PromptButtonView, which the QML draws as a PrimaryButton).
#include "common/bloc/cubit.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class PromptButtonView;

class PromptButton
{
public:
    // Closes the prompt; does nothing once it is closed.
    using Dismiss = std::function<void()>;
    using Action = std::function<void(const Dismiss &dismiss)>;

    PromptButton(QString text, Action onPressed, std::optional<QColor> color = std::nullopt,
                 bool dismissOnPress = false);
    virtual ~PromptButton();

    // "Cancel": closes the prompt and does nothing else.
    static std::shared_ptr<const PromptButton> cancel(QColor color);

    const QString &text() const { return m_text; }
    const std::optional<QColor> &color() const { return m_color; } // none: colorC4
    bool dismissOnPress() const { return m_dismissOnPress; }
    bool isCancel() const { return m_isCancel; }

    // The button as shown in a prompt closed by dismiss; while loading it has no action.
    PromptButtonView *buildWidget(Dismiss dismiss, bool isLoading, QObject *parent) const;
    // The prompt builds each button through this; the bound button overrides it.
    virtual PromptButtonView *buildWidget(Dismiss dismiss, QObject *parent) const;

protected:
    // What a press does when the button is not loading.
    virtual void press(const Dismiss &dismiss) const;

    Action m_onPressed;

private:
    QString m_text;
    std::optional<QColor> m_color;
    bool m_dismissOnPress;
    bool m_isCancel = false;
};

// Runs an action of a state holder whose states carry a NetworkStatus: spins exactly while the
// holder is loading and closes the prompt when the action succeeds.
class PromptButtonWithProgress : public PromptButton
{
public:
    template<class State>
    PromptButtonWithProgress(Cubit<State> *holder, Action onPressed,
                             std::optional<QColor> color, QString text)
        : PromptButtonWithProgress(static_cast<StateHolderBase *>(holder), std::move(onPressed),
                                   std::move(color), std::move(text), 0)
    {
        static_assert(std::is_base_of_v<NetworkBaseState, State>,
                      "the holder's states must carry a NetworkStatus");
    }

    StateHolderBase *holder() const { return m_holder; }

    PromptButtonView *buildWidget(Dismiss dismiss, QObject *parent) const override;

protected:
    void press(const Dismiss &dismiss) const override;

private:
    PromptButtonWithProgress(StateHolderBase *holder, Action onPressed,
                             std::optional<QColor> color, QString text, int);
    QPointer<StateHolderBase> m_holder;
};

class PromptButtonView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by prompts")
    Q_PROPERTY(QString text READ text CONSTANT)
    // Undefined when the button has no colour of its own.
    Q_PROPERTY(QVariant fillColor READ fillColor CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool hasAction READ hasAction NOTIFY isLoadingChanged)
public:
    PromptButtonView(QString text, std::optional<QColor> color, std::function<void()> onPress,
                     bool isLoading, QObject *parent);

    QString text() const { return m_text; }
    std::optional<QColor> color() const { return m_color; }
    QVariant fillColor() const { return m_color ? QVariant(*m_color) : QVariant(); }
    bool isLoading() const { return m_isLoading; }
    bool hasAction() const { return !m_isLoading; }

    void setLoading(bool loading);

    // A tap; does nothing while loading.
    Q_INVOKABLE void press();

Q_SIGNALS:
    void isLoadingChanged();

private:
    QString m_text;
    std::optional<QColor> m_color;
    std::function<void()> m_onPress;
    bool m_isLoading;
};
