/*
 * Holds the application's root state in one QObject that C++ and QML share, because create()
 * returns the same instance. wireRepositories links the two repositories through callbacks.
 * initState runs once and sets up routes and platform services. On desktop the minimum window size
 * waits, through m_minimumSizePending, for a window. On mobile it adds crash reporting, the WeChat
 * registration and the analytics observer. Each page change goes through notifyPageChanged to that
 * observer and then to the toast layer.
 */
#include "my_app.h"

#include "common/overlay/toast_layer.h"
#include "common/ui_utils/theme_utils.h"
#include "platform/platform_services.h"
#include "platform/settings.h"
#include "repositories/user_repository.h"
#include "repositories/word_repository.h"
#include "routers/routes.h"
#include "util/device.h"
#include "util/run_detached.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

MyAppState &MyAppState::instance()
{
    // The lambda runs only on the first call. CppOwnership keeps a QML engine that received the
    // object through create() from deleting it.
    static MyAppState *state = [] {
        auto *s = new MyAppState;
        QQmlEngine::setObjectOwnership(s, QQmlEngine::CppOwnership);
        return s;
    }();
    return *state;
}

void MyAppState::wireRepositories()
{
    // The user repository first, then the word store; each reaches the other only through these.
    UserRepository &users = UserRepository::instance();
    WordRepository &words = WordRepository::instance();
    // Both singletons are captured by reference, so the callbacks rely on them staying alive while
    // they are set.
    UserRepository::setCacheCheck([&users, &words] {
        words.loadFromCache(boost::json::value(users.settings()));
    });
    WordRepository::setLookupRecorder([&users](const QString &wordId, const QString &from) {
        // An empty word id is passed on as std::nullopt rather than as an empty string. The
        // returned task is started without being awaited.
        runDetached(users.recordWordLookup(
                        wordId.isEmpty() ? std::nullopt : std::optional<QString>(wordId), from),
                    &users);
    });
}

void MyAppState::initState(QQmlEngine &engine)
{
    if (m_initialized)
        return;
    m_initialized = true;

    // The flag is set before the timer is posted. Whichever comes first with a window, the timer
    // or setWindow, applies the size and clears the flag.
    if (Device::isDesktop()) {
        // Not awaited: the window may not exist yet when the frame is first built.
        m_minimumSizePending = true;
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
    if (Device::isMobile())
        m_observer = std::make_unique<AnalyticsPageObserver>(PlatformServices::analytics());
}

void MyAppState::setWindow(QQuickWindow *window)
{
    m_window = window;
    if (m_minimumSizePending)
        applyMinimumWindowSize();
}

void MyAppState::applyMinimumWindowSize()
{
    // Without a window the size stays pending, so a later setWindow still applies it.
    if (!m_window)
        return;
    m_minimumSizePending = false;
    PlatformServices::windowSizer().setMinimumSize(*m_window, WindowSizer::desktopMinimumSize);
}

WordbooksCubit *MyAppState::wordbooksCubit()
{
    // Made on the first call and parented to this state, which deletes it along with itself.
    if (!m_wordbooksCubit)
        m_wordbooksCubit = new WordbooksCubit(WordbooksState(), this);
    return m_wordbooksCubit;
}

WordbookCubit *MyAppState::wordbookCubit()
{
    // Calling this first also creates the list holder, because it is passed in.
    if (!m_wordbookCubit)
        m_wordbookCubit = new WordbookCubit(wordbooksCubit(), this);
    return m_wordbookCubit;
}

bool MyAppState::statusBarLight()
{
    return ThemeUtils::isDark();
}

QStringList MyAppState::navigatorObservers() const
{
    QStringList observers;
    // The order matches notifyPageChanged: analytics first, which exists only on mobile, then
    // ToastLayer.
    if (m_observer)
        observers.append(QStringLiteral("AnalyticsPageObserver"));
    observers.append(QStringLiteral("ToastLayer"));
    return observers;
}

void MyAppState::notifyPageChanged(const QString &path)
{
    if (m_observer)
        m_observer->pageChanged(path);
    ToastLayer::instance().onPageChanged();
    // QML rereads statusBarLight on each page change, so a theme switch shows on the next
    // navigation.
    Q_EMIT statusBarChanged();
}

void MyAppState::resetForTesting()
{
    m_initialized = false;
    m_window = nullptr;
    m_minimumSizePending = false;
    m_observer.reset();
}
