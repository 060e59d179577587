/*
 * Builds the buttons a prompt shows and decides what a press does. A PromptButton descriptor makes
 * a PromptButtonView whose press callable hands the prompt's dismiss to the descriptor's virtual
 * press. The plain button may dismiss first and then runs its action. PromptButtonWithProgress
 * instead closes the prompt only once its holder succeeds, and mirrors the holder's loading state
 * into the view.
 */
#include "prompt_button.h"

#include "i18n/s.h"

PromptButton::PromptButton(QString text, Action onPressed, std::optional<QColor> color,
                           bool dismissOnPress)
    : m_onPressed(std::move(onPressed)),
      m_text(std::move(text)),
      m_color(std::move(color)),
      m_dismissOnPress(dismissOnPress)
{}

PromptButton::~PromptButton() = default;

std::shared_ptr<const PromptButton> PromptButton::cancel(QColor color)
{
    auto button = std::make_shared<PromptButton>(
        S::current().cancel(), [](const Dismiss &) {}, std::move(color), true);
    // Marks the button for PromptModel's choice of default button.
    button->m_isCancel = true;
    return button;
}

PromptButtonView *PromptButton::buildWidget(Dismiss dismiss, bool isLoading, QObject *parent) const
{
    // The view outlives neither the prompt nor this descriptor: the prompt owns both.
    return new PromptButtonView(
        m_text, m_color, [this, dismiss = std::move(dismiss)] { press(dismiss); }, isLoading,
        parent);
}

PromptButtonView *PromptButton::buildWidget(Dismiss dismiss, QObject *parent) const
{
    return buildWidget(std::move(dismiss), false, parent);
}

void PromptButton::press(const Dismiss &dismiss) const
{
    // Dismiss runs before the action, so the prompt is already closing when the action starts.
    if (m_dismissOnPress)
        dismiss();
    if (m_onPressed)
        m_onPressed(dismiss);
}

PromptButtonWithProgress::PromptButtonWithProgress(StateHolderBase *holder, Action onPressed,
                                                   std::optional<QColor> color, QString text, int)
    : PromptButton(std::move(text), std::move(onPressed), std::move(color), false),
      m_holder(holder)
{}

PromptButtonView *PromptButtonWithProgress::buildWidget(Dismiss dismiss, QObject *parent) const
{
    // The view starts out spinning when the holder is already loading; without a holder it starts
    // idle.
    auto *view = PromptButton::buildWidget(std::move(dismiss), m_holder && m_holder->isLoading(),
                                           parent);
    if (m_holder) {
        StateHolderBase *holder = m_holder;
        // The view is the connection's context, so the connection ends when the view is deleted.
        // Each state change copies the holder's loading flag to the view.
        QObject::connect(holder, &StateHolderBase::stateChanged, view,
                         [view, holder] { view->setLoading(holder->isLoading()); });
    }
    return view;
}

void PromptButtonWithProgress::press(const Dismiss &dismiss) const
{
    if (m_holder) {
        // Connected before the action runs, so it sees every state the action publishes. It
        // lives until the outcome, also when the prompt closes first: dismiss is idempotent.
        m_holder->whenSettled(m_holder, [dismiss](NetworkStatus status) {
            // Only success closes the prompt; any other settled status leaves it open for another
            // try.
            if (status == NetworkStatus::succeeded)
                dismiss();
        });
    }
    if (m_onPressed)
        m_onPressed(dismiss);
}

PromptButtonView::PromptButtonView(QString text, std::optional<QColor> color,
                                   std::function<void()> onPress, bool isLoading, QObject *parent)
    : QObject(parent),
      m_text(std::move(text)),
      m_color(std::move(color)),
      m_onPress(std::move(onPress)),
      m_isLoading(isLoading)
{}

void PromptButtonView::setLoading(bool loading)
{
    // No signal for an unchanged value; hasAction shares this signal because it is the negation of
    // isLoading.
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
}

void PromptButtonView::press()
{
    // A tap while loading is dropped, so a second press cannot start the action again before the
    // first settles.
    if (m_isLoading || !m_onPress)
        return;
    // The press may close the prompt and so delete this view; keep the callable alive.
    auto onPress = m_onPress;
    onPress();
}
