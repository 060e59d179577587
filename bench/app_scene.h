#pragma once
// The application's own window in this process, as its entry point builds it (style, fonts,
// frame scheduler, route table, Main.qml), on a real X display: the one given in DISPLAY, or a
// private Xvfb started here. It talks to the stand-in service over loopback; the service runs on
// a thread of its own, as a remote one would take none of the application's time, so that its
// work (building and writing replies) does not stand in the GUI thread's frames. The terms are
// accepted and the anonymous session is up before anything is measured.
#include "frame_probe.h"

#include "app/app_root.h"
#include "app/my_app.h"
#include "i18n/localization.h"
#include "platform/app_fonts.h"
#include "platform/app_paths.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "platform/window_frame_scheduler.h"
#include "repositories/user_repository.h"
#include "routers/navigator.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/service_core.h"

#include "standin_service.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// Before the application object: without DISPLAY, starts Xvfb on a free display and points
// DISPLAY at it. Returns its process id (0 when a display was given or Xvfb did not start).
inline pid_t ensureDisplay()
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (!qgetenv("DISPLAY").isEmpty())
        return 0;
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Not on the benchmark's output: a reader of it would wait for the server too.
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char number[32] = {};
    ssize_t got = 0;
    while (got < ssize_t(sizeof number) - 1) {
        const ssize_t n = read(fds[0], number + got, 1);
        if (n <= 0 || number[got] == '\n')
            break;
        ++got;
    }
    close(fds[0]);
    number[got] = 0;
    if (pid < 0 || got == 0) {
        std::fprintf(stderr, "Xvfb did not start; set DISPLAY\n");
        std::exit(1);
    }
    qputenv("DISPLAY", QByteArray(":") + number);
    static pid_t server = pid;
    std::atexit([] { kill(server, SIGTERM); });
    return pid;
}

inline void stopDisplay(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Runs events until done(); sleeps between events (a busy loop would take a core from the
// application and its render thread), waking every 2 ms to look.
inline void waitFor(const std::function<bool()> &done, const char *what = "a state", int timeoutMs = 30000)
{
    const qint64 deadline = nowNs() + qint64(timeoutMs) * 1000000;
    QTimer tick;
    tick.start(2);
    while (!done()) {
        if (nowNs() > deadline) {
            std::fprintf(stderr, "timed out waiting for %s\n", what);
            std::exit(2);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

// Lets events run for `ms`.
inline void idle(int ms)
{
    const qint64 until = nowNs() + qint64(ms) * 1000000;
    waitFor([until] { return nowNs() >= until; }, "time", ms + 30000);
}

class AppScene
{
public:
    AppScene()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppPaths::install(std::make_unique<AppPaths>(m_dir.path()));
        Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini"))));
        Preferences::instance().setBool(QStringLiteral("202104TCAccepted"), true);
        // Made on its thread, with every object it makes itself.
        m_serviceAnchor.moveToThread(&m_serviceThread);
        m_serviceThread.start();
        QMetaObject::invokeMethod(&m_serviceAnchor, [this] { m_service = std::make_unique<standin::StandinService>(); },
                                  Qt::BlockingQueuedConnection);
        const QString url = onService([](standin::StandinService &service) {
            service.listen(0);
            return service.url();
        });
        testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
        Settings::instance().setApiBaseUrl(QUrl(url));
        Localization::install(*QCoreApplication::instance());

        QQuickStyle::setStyle(QStringLiteral("Material"));
        QFont font = QGuiApplication::font();
        font.setPixelSize(14);
        QGuiApplication::setFont(font);
        AppFonts::load();

        auto frames = std::make_shared<WindowFrameScheduler>();
        FrameScheduler::install(frames);
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        MyAppState &root = AppRoot::instance().app();
        root.initState(m_engine);
        QObject::connect(&Navigator::instance(), &Navigator::pageChanged, &root,
                         [&root] { root.notifyPageChanged(Navigator::instance().currentPath()); });
        m_engine.load(QUrl(QStringLiteral("qrc:/OrvaneDict/app/Main.qml")));
        if (m_engine.rootObjects().isEmpty()) {
            std::fprintf(stderr, "Main.qml did not load\n");
            std::exit(1);
        }
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
        root.setWindow(m_window);
        frames->attach(m_window);
        m_window->resize(480, 800);
        m_window->show();
        m_window->requestActivate();
        m_probe = std::make_unique<FrameProbe>(m_window);
        // The home page signs in by itself once the terms are accepted.
        waitFor([] { return UserRepository::instance().me().has_value(); }, "the sign-in");
        waitFor([this] { return m_window->isExposed() && m_window->isActive(); }, "the window to be active");
        idle(300);
    }

    ~AppScene()
    {
        onService([this](standin::StandinService &service) {
            Q_UNUSED(service);
            m_service.reset();
        });
        m_serviceThread.quit();
        m_serviceThread.wait();
    }

    // Runs `f` with the service on its thread and returns what it returns; the GUI thread waits.
    template<typename F>
    auto onService(F f) -> decltype(f(std::declval<standin::StandinService &>()))
    {
        using R = decltype(f(std::declval<standin::StandinService &>()));
        if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(&m_serviceAnchor, [&] { f(*m_service); }, Qt::BlockingQueuedConnection);
        } else {
            R result{};
            QMetaObject::invokeMethod(&m_serviceAnchor, [&] { result = f(*m_service); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }

    QQuickWindow &window() { return *m_window; }
    FrameProbe &probe() { return *m_probe; }
    const QTemporaryDir &dir() const { return m_dir; }

    // The page on top of the stack.
    QQuickItem *currentPage() const
    {
        if (!m_stack) {
            const QList<QQuickItem *> items = m_window->findChildren<QQuickItem *>();
            for (QQuickItem *item : items) {
                if (item->inherits("QQuickStackView")) {
                    m_stack = item;
                    break;
                }
            }
        }
        return m_stack ? m_stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }

    bool stackBusy() const { return currentPage() && m_stack->property("busy").toBool(); }

    // Back to the home page, with every transition done.
    void goHome()
    {
        while (Navigator::instance().depth() > 1)
            Navigator::instance().goBack();
        waitFor([this] { return !stackBusy() && Navigator::instance().depth() == 1; }, "the home page");
        idle(50);
    }

private:
    QTemporaryDir m_dir;
    QThread m_serviceThread;
    QObject m_serviceAnchor;
    std::unique_ptr<standin::StandinService> m_service;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
    std::unique_ptr<FrameProbe> m_probe;
    mutable QQuickItem *m_stack = nullptr;
};

inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

} // namespace bench
