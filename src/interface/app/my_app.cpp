/*
 * Backs the QML `App` singleton. It keeps the status bar's icon brightness in step with the theme,
 * runs the one-time start-up work (route table, tinted image provider, mobile crash reporting, the
 * WeChat registration and analytics), and makes the wordbook holders on first use. The desktop
 * minimum window size needs both initState and a window. initState sets the pending flag and
 * schedules a zero-delay attempt, setWindow tries again, and whichever finds a window first
 * applies the size and clears the flag.
 */
#include "my_app.h"

#include "app/routes.h"
#include "common/overlay/toast_layer.h"
#include "common/ui_utils/theme_utils.h"
#include "common/ui_utils/tinted_image_provider.h"
#include "platform/ui_error_reporting.h"
#include "platform/platform_services.h"
#include "platform/settings.h"
#include "platform/status_bar.h"
#include "util/device.h"
#include "util/run_detached.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

// QML's singleton factory returns the AppRoot-wired instance instead of building one; C++
// ownership keeps the engine from deleting it when the engine is torn down.
MyAppState *MyAppState::create(QQmlEngine *, QJSEngine *)
{
    MyAppState *state = &instance();
    QQmlEngine::setObjectOwnership(state, QQmlEngine::CppOwnership);
    return state;
}

MyAppState::MyAppState(StatusBar &statusBar, QObject *parent) : QObject(parent), m_statusBar(statusBar)
{
    // A theme switch re-applies the icons and notifies, so QML bindings on statusBarLight read the
    // new value.
    connect(&ThemeUtils::instance(), &ThemeUtils::changed, this, [this] {
        applyStatusBar();
        Q_EMIT statusBarChanged();
    });
    // Applied once here so the bar matches the current theme before any change arrives.
    applyStatusBar();
}

void MyAppState::initState(QQmlEngine &engine)
{
    // The second and later calls return before touching routes, services or the image provider
    // again.
    if (m_initialized)
        return;
    m_initialized = true;

    if (Device::isDesktop()) {
        // Not awaited: the window may not exist yet when the frame is first built.
        m_minimumSizePending = true;
        // Runs after the current event-loop turn; if the window is still unknown it does nothing
        // and leaves the flag for setWindow.
        QTimer::singleShot(0, this, [this] { applyMinimumWindowSize(); });
    }
    if (Device::isMobile()) {
        routeUiErrorsToCrashReporter(engine, PlatformServices::crashReporter());
        // Its outcome is not start-up's business.
        runDetached(PlatformServices::weChat().registerApp(
                        Settings::instance().weChatAppId(),
                        Settings::instance().weChatUniversalLink().toString()),
                    this);
    }
    Routes::initRoutes();
    TintedImageProvider::install(engine);
    if (Device::isMobile())
        m_observer = std::make_unique<AnalyticsPageObserver>(PlatformServices::analytics());
}

void MyAppState::setWindow(QQuickWindow *window)
{
    m_window = window;
    // Only applies when initState asked for it, so a window handed over before start-up, or on
    // mobile, gets no minimum size here.
    if (m_minimumSizePending)
        applyMinimumWindowSize();
}

void MyAppState::applyMinimumWindowSize()
{
    // Without a window the flag stays set, so the next setWindow call still applies the size.
    if (!m_window)
        return;
    m_minimumSizePending = false;
    PlatformServices::windowSizer().setMinimumSize(*m_window, WindowSizer::desktopMinimumSize);
}

WordbooksCubit *MyAppState::wordbooksCubit()
{
    // Parented to this state, so it lives as long as the state and QML's CONSTANT property never
    // changes.
    if (!m_wordbooksCubit)
        m_wordbooksCubit = new WordbooksCubit(WordbooksState(), this);
    return m_wordbooksCubit;
}

WordbookCubit *MyAppState::wordbookCubit()
{
    // Built over wordbooksCubit(), so asking for this one first also makes the wordbooks holder.
    if (!m_wordbookCubit)
        m_wordbookCubit = new WordbookCubit(wordbooksCubit(), this);
    return m_wordbookCubit;
}

bool MyAppState::statusBarLight()
{
    return ThemeUtils::isDark();
}

void MyAppState::applyStatusBar()
{
    m_statusBar.setLightIcons(statusBarLight());
}

void MyAppState::notifyPageChanged(const QString &path)
{
    // The observer exists only on mobile, so on desktop the analytics step is skipped.
    if (m_observer)
        m_observer->pageChanged(path);
    // Closes the popups marked to close on page change before the new page is shown.
    ToastLayer::instance().onPageChanged();
    // Each page is built under the brightness of the theme it is built in.
    applyStatusBar();
    Q_EMIT statusBarChanged();
}
