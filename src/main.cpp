#include "app/app_root.h"
#include "app/my_app.h"
#include "common/widgets/update_prompt_dialog.h"
#include "platform/app_fonts.h"
#include "platform/qt_window_sizer.h"
#include "platform/web_engine_setup.h"
#include "platform/window_frame_scheduler.h"
#include "i18n/localization.h"
#include "platform/app_lifecycle.h"
#include "platform/app_paths.h"
#include "platform/exit_deadline.h"
#include "platform/platform_services.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "routers/navigator.h"
#include "services/network/ov_core.h"
#include "services/network/ov_store.h"
#include "util/device.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)

namespace {

// Closing the window ends the application, whatever dialog, popup or request is open.
class QuitOnClose : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            AppLifecycle::instance().quit();
        return QObject::eventFilter(watched, event);
    }
};

QCoro::Task<void> initializeAnalytics()
{
    co_await PlatformServices::analytics().initialize(Settings::instance().analyticsOptions());
}
} // namespace

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QGuiApplication app(argc, argv);
    // From here a termination signal ends the application as closing its window does, during
    // start-up too (the request waits for the event loop).
    TerminationSignals terminations;
    QObject::connect(&terminations, &TerminationSignals::received, &AppLifecycle::instance(),
                     [] { AppLifecycle::instance().quit(); });
    QGuiApplication::setApplicationName(QStringLiteral("orvane-dict"));
    QGuiApplication::setOrganizationName(QStringLiteral("Orvane"));
    QGuiApplication::setApplicationVersion(QStringLiteral("1.0.0+1"));
    if (const auto refusal = Settings::instance().applyOverrides(QGuiApplication::arguments())) {
        std::fprintf(stderr, "orvane-dict: %s\n", qPrintable(*refusal));
        return 2;
    }
    Localization::install(app);
    auto instance = std::make_unique<SingleInstance>(AppPaths::instance().cacheDir(), AppPaths::instance().configDir());
    if (!instance->claim())
        return 0;
    QObject::connect(&AppLifecycle::instance(), &AppLifecycle::quitting, instance.get(), &SingleInstance::setQuitting);

    if (Device::isMobile())
        QCoro::waitFor(initializeAnalytics());

    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Texts are sized in pixels, so the system's text-size setting leaves them at scale 1.0.
    QFont font = QGuiApplication::font();
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
    AppFonts::load();

    // The core's platform seams get this windowing system's implementations.
    auto frames = std::make_shared<WindowFrameScheduler>();
    FrameScheduler::install(frames);
    PlatformServices::setWindowSizer(std::make_unique<QtWindowSizer>());
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &AppLifecycle::instance(),
                     &AppLifecycle::report);
    // The desktop session is ending (it may still be cancelled; its end then quits us).
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &AppLifecycle::instance(), [] {
        AppLifecycle::instance().commitData();
        Preferences::instance().sync();
    });
    installUpdatePromptDialog();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    MyAppState &root = AppRoot::instance().app();
    root.initState(engine);
    QObject::connect(&Navigator::instance(), &Navigator::pageChanged, &root,
                     [&root] { root.notifyPageChanged(Navigator::instance().currentPath()); });

    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/OrvaneDict/app/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst())) {
        root.setWindow(window);
        frames->attach(window);
        window->installEventFilter(new QuitOnClose(window));
        // An ending instance asks for nothing: it would bring back a window just closed.
        QObject::connect(instance.get(), &SingleInstance::activationRequested, window, [window] {
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
            window->show();
            window->raise();
            window->requestActivate();
        });
    }
    const int code = app.exec();
    // The word caches were written as the loop ended. The preferences and a session write still
    // on its way to the credential store go to disk before the instance lock is let go, so that a
    // start from now on finds everything this run stored.
    Preferences::instance().sync();
    if (const auto &entry = OVCore::instance().protectedEntry())
        QCoro::waitFor(entry->settle());
    instance.reset();
    ExitDeadline::start(std::chrono::seconds(5), code);
    return code;
}
