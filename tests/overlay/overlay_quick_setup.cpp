// Opens prompts from Qt Quick tests, which cannot build C++ button descriptors themselves.
#include "common/bloc/cubit.h"
#include "common/widgets/prompt.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {

// Gives showConfirmAlert a state holder that the test moves by hand: set() replaces the state, so
// QML can step a confirm prompt through initial, loading and then succeeded or failed without any
// real network work.
class OperationCubit : public Cubit<NetworkBaseState>
{
public:
    OperationCubit() : Cubit(NetworkBaseState{}) {}
    // Each call emits a fresh state carrying only the given status, with the second member left
    // empty.
    void set(NetworkStatus status) { emit(NetworkBaseState{status, {}}); }
};

class PromptTestSupport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList pressed READ pressed NOTIFY pressedChanged)
public:
    QStringList pressed() const { return m_pressed; }

    // Builds buttonCount buttons named B0, B1 and so on; pressing one appends its name to pressed
    // and notifies QML. With a count of 0 the loop adds nothing and the prompt is still shown. The
    // callbacks capture this, so the singleton has to outlive any prompt it opened.
    Q_INVOKABLE void openPrompt(int buttonCount, const QString &title, const QString &content)
    {
        PromptButtons buttons;
        for (int i = 0; i < buttonCount; ++i) {
            const QString name = QStringLiteral("B%1").arg(i);
            buttons.push_back(std::make_shared<PromptButton>(
                name,
                [this, name](const PromptButton::Dismiss &) {
                    m_pressed.append(name);
                    Q_EMIT pressedChanged();
                },
                std::nullopt, true));
        }
        Prompt::show(std::move(buttons), title, content);
    }

    Q_INVOKABLE void openConfirm(const QString &content)
    {
        // Every confirm starts from initial, whatever state an earlier finish() call left in the
        // shared holder.
        m_holder.set(NetworkStatus::initial);
        Prompt::showConfirmAlert(&m_holder, content, [this](const PromptButton::Dismiss &) {
            m_pressed.append(QStringLiteral("confirm"));
            Q_EMIT pressedChanged();
            // After the press the holder reports loading; finish() then moves it on to succeeded
            // or failed.
            m_holder.set(NetworkStatus::loading);
        });
    }

    Q_INVOKABLE void finish(bool succeeded)
    {
        m_holder.set(succeeded ? NetworkStatus::succeeded : NetworkStatus::failed);
    }

    Q_INVOKABLE void reset()
    {
        m_pressed.clear();
        Q_EMIT pressedChanged();
    }

Q_SIGNALS:
    void pressedChanged();

private:
    QStringList m_pressed;
    OperationCubit m_holder;
};

void registerSupport()
{
    // The factory runs once per QML engine and hands the new object to that engine.
    qmlRegisterSingletonType<PromptTestSupport>(
        "OverlayTestSupport", 1, 0, "PromptTestSupport",
        [](QQmlEngine *, QJSEngine *) -> QObject * { return new PromptTestSupport; });
}

} // namespace

// Runs when the QCoreApplication is constructed, so the module is registered before any QML test
// file imports it.
Q_COREAPP_STARTUP_FUNCTION(registerSupport)

#include "overlay_quick_setup.moc"
