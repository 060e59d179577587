// Linked into the programs that bench/startup launches. When the first window has put its first
// frame on screen, prints when the application object was made and when the frame came (both
// CLOCK_MONOTONIC), the CPU time used so far and the peak resident memory of the process and its
// descendants (web engine helpers included), then quits:
//   app_ns <ns> first_frame_ns <ns> cpu_us <us> peak_rss_kib <KiB>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQuickWindow>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

QByteArray statusField(const QString &pid, const QByteArray &name)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

// VmHWM of pid and of every live process below it.
qint64 treePeakRssKib(const QString &pid)
{
    qint64 total = statusField(pid, "VmHWM").split(' ').value(0).toLongLong();
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &other : all) {
        bool numeric = false;
        other.toLongLong(&numeric);
        if (numeric && statusField(other, "PPid") == pid.toLatin1())
            total += treePeakRssKib(other);
    }
    return total;
}

class FirstFrameProbe : public QObject
{
public:
    FirstFrameProbe() : m_appNs(monotonicNs()) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (window && !m_attached) {
            m_attached = true;
            // frameSwapped comes from the render thread under the threaded render loop.
            connect(window, &QQuickWindow::frameSwapped, window, [this] { onFrame(); },
                    Qt::DirectConnection);
            qApp->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void onFrame()
    {
        if (m_done.exchange(true))
            return;
        const qint64 at = monotonicNs();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                                usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
        QMetaObject::invokeMethod(qApp, [this, at, cpuUs] {
            const qint64 rss = treePeakRssKib(QString::number(QCoreApplication::applicationPid()));
            std::printf("app_ns %lld first_frame_ns %lld cpu_us %lld peak_rss_kib %lld\n",
                        static_cast<long long>(m_appNs), static_cast<long long>(at), cpuUs,
                        static_cast<long long>(rss));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }, Qt::QueuedConnection);
    }

    const qint64 m_appNs;
    bool m_attached = false;
    std::atomic<bool> m_done = false;
};

void installProbe()
{
    qApp->installEventFilter(new FirstFrameProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
