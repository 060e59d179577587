// Start-up of the application against an empty Qt Quick Controls (Material) window with a page
// stack: the time from launching the process to its first frame on screen, and the peak resident
// memory of the process and its helpers by then. Beside them: the time until the application
// object exists (loading the libraries, static initialisation) and the CPU time to the frame.
// Both programs quit on their first frame (see startup_probe/). The application runs its real
// start-up path against the in-process stand-in service, in a throw-away home shared by its runs.
// Runs interleaved pairs, offscreen and under Xvfb, and reports the median of the pairs' ratios;
// the last two lines give the worse of the two platforms:
//   startup_ratio X
//   rss_ratio Y
// --pairs=N sets the number of pairs per platform (default 10).
#include "standin_service.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

int g_pairs = 10;
QString g_apiUrl;
QString g_display;
QTemporaryDir *g_home = nullptr;

struct Sample
{
    double ms = 0;
    double toAppMs = 0;
    double cpuMs = 0;
    double rssMib = 0;
};

struct Figures
{
    double startupRatio = 0;
    double rssRatio = 0;
};
std::vector<std::pair<std::string, Figures>> g_results;

qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

enum class Platform { Offscreen, Xvfb };

QProcessEnvironment childEnvironment(Platform platform)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QUICK_BACKEND",
                             "QSG_RHI_BACKEND", "DBUS_SESSION_BUS_ADDRESS"})
        env.remove(QString::fromLatin1(name));
    if (platform == Platform::Offscreen) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), g_display);
    }
    // A throw-away home: the run never touches the user's preferences or caches.
    const QString home = g_home->path();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("ORVANE_API_BASE_URL"), g_apiUrl);
    if (geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
    return env;
}

Sample launch(const QString &program, Platform platform)
{
    QProcess process;
    process.setProcessEnvironment(childEnvironment(platform));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    const qint64 start = monotonicNs();
    process.start(program, {});
    // The stand-in service answers the application from this loop while it starts.
    loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        throw std::runtime_error("no first frame within two minutes: " + program.toStdString());
    }
    const QByteArray out = process.readAllStandardOutput();
    long long appNs = 0;
    long long frameNs = 0;
    long long cpuUs = 0;
    long long rssKib = 0;
    for (const QByteArray &line : out.split('\n')) {
        if (std::sscanf(line.constData(), "app_ns %lld first_frame_ns %lld cpu_us %lld peak_rss_kib %lld",
                        &appNs, &frameNs, &cpuUs, &rssKib) == 4)
            break;
    }
    if (frameNs == 0) {
        throw std::runtime_error("no first frame reported by " + program.toStdString() + ":\n" +
                                 process.readAllStandardError().toStdString());
    }
    return {double(frameNs - start) / 1e6, double(appNs - start) / 1e6, double(cpuUs) / 1e3,
            double(rssKib) / 1024.0};
}

void BM_Startup(benchmark::State &state, Platform platform, const char *label)
{
    const QString app = QStringLiteral(STARTUP_APP);
    const QString empty = QStringLiteral(STARTUP_EMPTY_WINDOW);
    std::vector<double> appMs, emptyMs, timeRatios, appRss, emptyRss, rssRatios;
    std::vector<double> appToApp, emptyToApp, appCpu, emptyCpu, cpuRatios;
    try {
        // Warm the page cache and the shared home before the first measured pair.
        launch(app, platform);
        launch(empty, platform);
        int pair = 0;
        for (auto _ : state) {
            Sample a, e;
            // Alternate which runs first so drift in the machine's load hits both alike.
            if (pair++ % 2 == 0) {
                a = launch(app, platform);
                e = launch(empty, platform);
            } else {
                e = launch(empty, platform);
                a = launch(app, platform);
            }
            state.SetIterationTime(a.ms / 1000.0);
            appMs.push_back(a.ms);
            emptyMs.push_back(e.ms);
            timeRatios.push_back(a.ms / e.ms);
            appToApp.push_back(a.toAppMs);
            emptyToApp.push_back(e.toAppMs);
            appCpu.push_back(a.cpuMs);
            emptyCpu.push_back(e.cpuMs);
            cpuRatios.push_back(a.cpuMs / e.cpuMs);
            appRss.push_back(a.rssMib);
            emptyRss.push_back(e.rssMib);
            rssRatios.push_back(a.rssMib / e.rssMib);
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["app_ms"] = median(appMs);
    state.counters["empty_ms"] = median(emptyMs);
    state.counters["startup_ratio"] = median(timeRatios);
    state.counters["app_to_qapp_ms"] = median(appToApp);
    state.counters["empty_to_qapp_ms"] = median(emptyToApp);
    state.counters["app_cpu_ms"] = median(appCpu);
    state.counters["empty_cpu_ms"] = median(emptyCpu);
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["app_rss_mib"] = median(appRss);
    state.counters["empty_rss_mib"] = median(emptyRss);
    state.counters["rss_ratio"] = median(rssRatios);
    g_results.push_back({label, {median(timeRatios), median(rssRatios)}});
}

// Starts Xvfb on a free display; returns ":N", or nothing when it cannot run here.
std::optional<QString> startXvfb(QProcess &xvfb)
{
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                        QStringLiteral("-screen"), QStringLiteral("0"),
                                        QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(10000))
        return std::nullopt;
    QByteArray number;
    while (!number.contains('\n') && xvfb.waitForReadyRead(10000))
        number += xvfb.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty())
        return std::nullopt;
    return QStringLiteral(":") + QString::fromLatin1(number);
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pairs=", 8) == 0)
            g_pairs = std::max(1, std::atoi(argv[i] + 8));
        else
            args.push_back(argv[i]);
    }
    int benchArgc = int(args.size());
    QCoreApplication app(benchArgc, args.data());

    standin::StandinService service;
    if (service.listen(0) == 0) {
        std::fprintf(stderr, "the stand-in service did not start\n");
        return 1;
    }
    g_apiUrl = service.url();
    QTemporaryDir home;
    g_home = &home;

    QProcess xvfb;
    const std::optional<QString> display = startXvfb(xvfb);

    benchmark::Initialize(&benchArgc, args.data());
    benchmark::RegisterBenchmark("BM_Startup/offscreen", BM_Startup, Platform::Offscreen, "offscreen")
        ->Iterations(g_pairs)->UseManualTime()->Unit(benchmark::kMillisecond);
    if (display) {
        g_display = *display;
        benchmark::RegisterBenchmark("BM_Startup/xvfb", BM_Startup, Platform::Xvfb, "xvfb")
            ->Iterations(g_pairs)->UseManualTime()->Unit(benchmark::kMillisecond);
    } else {
        std::fprintf(stderr, "Xvfb did not start: offscreen only\n");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
    if (g_results.empty())
        return 1;
    Figures worst;
    for (const auto &[label, figures] : g_results) {
        std::printf("startup_ratio_%s %.3f\nrss_ratio_%s %.3f\n", label.c_str(), figures.startupRatio,
                    label.c_str(), figures.rssRatio);
        worst.startupRatio = std::max(worst.startupRatio, figures.startupRatio);
        worst.rssRatio = std::max(worst.rssRatio, figures.rssRatio);
    }
    std::printf("startup_ratio %.3f\nrss_ratio %.3f\n", worst.startupRatio, worst.rssRatio);
    return 0;
}
