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
#include "platform/platform_services.h"
#include "platform/settings.h"
#include "platform/single_instance.h"
#include "routers/navigator.h"
#include "util/device.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)

namespace {
QCoro::Task<void> initializeAnalytics()
{
    co_await PlatformServices::analytics().initialize(Settings::instance().analyticsOptions());
}
} // namespace

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("orvane-dict"));
    QGuiApplication::setOrganizationName(QStringLiteral("Orvane"));
    QGuiApplication::setApplicationVersion(QStringLiteral("1.0.0+1"));
    if (const auto refusal = Settings::instance().applyOverrides(QGuiApplication::arguments())) {
        std::fprintf(stderr, "orvane-dict: %s\n", qPrintable(*refusal));
        return 2;
    }
    Localization::install(app);
    SingleInstance instance(AppPaths::instance().cacheDir(), AppPaths::instance().configDir());
    if (!instance.claim())
        return 0;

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
        QObject::connect(&instance, &SingleInstance::activationRequested, window, [window] {
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
            window->show();
            window->raise();
            window->requestActivate();
        });
    }
    return app.exec();
}
