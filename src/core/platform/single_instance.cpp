#include "platform/single_instance.h"

#include "platform/app_paths.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace {

constexpr int kAnswerMs = 3000;
constexpr QByteArrayView kRequest = "raise\n";
constexpr QByteArrayView kReply = "ok\n";
constexpr QByteArrayView kQuittingReply = "quitting\n";
// How long an ending instance may take to save before a later start takes its place regardless.
constexpr int kQuitWaitMs = 10000;

QByteArray folderHash(const QString &folder)
{
    return QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha256)
        .toHex()
        .left(24);
}

// Short and fixed for a folder: socket names are bounded on some platforms. On Linux the socket
// goes into the user's runtime folder, which only they can enter and which no cleaner of temporary
// files reaches.
QString serverNameFor(const QString &folder)
{
    const QString name = QStringLiteral("orvane-dict-") + QString::fromLatin1(folderHash(folder));
#if defined(Q_OS_LINUX)
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(name);
#endif
    return name;
}

int remainingMs(const QDeadlineTimer &deadline)
{
    return int(std::max<qint64>(1, deadline.remainingTime()));
}

} // namespace

#ifdef Q_OS_UNIX
// flock(2) on the file: held while the process lives, gone with it however it ends. The file's
// text (the holder's process id) is for people only.
class SingleInstance::Lock
{
public:
    // The file goes with the lock, so nothing is left behind; a start that opened it meanwhile
    // holds a file no one else can open, and the running instance's answer still decides.
    ~Lock()
    {
        if (m_fd < 0)
            return;
        ::unlink(m_name.constData());
        ::close(m_fd);
    }

    bool tryLock(const QString &path)
    {
        m_name = QFile::encodeName(path);
        m_fd = ::open(m_name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0 && errno != EINTR && ::unlink(m_name.constData()) == 0) {
            // Something we cannot open (a file made unreadable, a link): ours to replace.
            m_fd = ::open(m_name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        }
        if (m_fd < 0) {
            qWarning().noquote() << "Could not open the lock file" << path << "-" << qt_error_string(errno);
            return false;
        }
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(m_fd);
            m_fd = -1;
            return false;
        }
        const QByteArray text = QByteArray::number(qint64(::getpid())) + '\n'
            + QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(m_fd, 0) != 0 || ::write(m_fd, text.constData(), size_t(text.size())) < 0)
            qWarning().noquote() << "Could not write the lock file" << path;
        return true;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
};
#else
// The platform's lock file keeps its handle open while its process lives, and a file still open
// cannot be removed: a lock that can be removed was left by a process that is gone.
class SingleInstance::Lock
{
public:
    bool tryLock(const QString &path)
    {
        m_file = std::make_unique<QLockFile>(path);
        m_file->setStaleLockTime(0);
        if (m_file->tryLock(0))
            return true;
        return m_file->removeStaleLockFile() && m_file->tryLock(0);
    }

private:
    std::unique_ptr<QLockFile> m_file;
};
#endif

SingleInstance::SingleInstance(QString folder, QString lockFolder, QObject *parent)
    : QObject(parent), m_folder(std::move(folder)), m_serverName(serverNameFor(m_folder))
{
    if (!lockFolder.isEmpty())
        m_lockPath = QDir(lockFolder).filePath(QStringLiteral("instance-%1.lock")
                                                   .arg(QString::fromLatin1(folderHash(m_folder))));
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // The answer is what tells a later start that this instance is alive and not stuck. The
            // asker hangs up once it has read it; closing first could drop it unread.
            const QByteArrayView reply = m_quitting ? kQuittingReply : kReply;
            socket->write(reply.data(), reply.size());
            QTimer::singleShot(kAnswerMs, socket, &QObject::deleteLater);
            if (!m_quitting)
                Q_EMIT activationRequested();
        }
    });
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return true; // nothing to share, nothing to guard
    m_canLock = !m_lockPath.isEmpty() && !ensureOwnerOnlyDir(QFileInfo(m_lockPath).path()).isEmpty();

    // A running instance answers even when its lock file was removed under it.
    Answer answer = askRunningToComeForward(false);
    if (answer == Answer::NoOne) {
        if (!m_canLock || tryLock()) {
            listen();
            return true;
        }
        // Held by a live process, which may be starting and not listen yet.
        answer = askRunningToComeForward(true);
    }
    if (answer == Answer::Answered)
        return false;
    if (answer == Answer::Quitting)
        return takeOverFromQuitting();
    // Whatever holds the lock or the socket does not answer: later starts cannot reach it either,
    // so this one takes its place rather than leave the learner without a window.
    qWarning().noquote() << "Another instance holds" << m_folder << "but does not answer; this one takes its place";
    // One that has ended meanwhile has let go of the lock too.
    if (m_canLock && !m_lock)
        tryLock();
    listen();
    return true;
}

bool SingleInstance::tryLock()
{
    auto lock = std::make_unique<Lock>();
    if (!lock->tryLock(m_lockPath))
        return false;
    m_lock = std::move(lock);
    return true;
}

bool SingleInstance::takeOverFromQuitting()
{
    const QDeadlineTimer deadline(kQuitWaitMs);
    while (m_canLock && !tryLock()) {
        if (deadline.hasExpired()) {
            qWarning().noquote() << "The instance ending on" << m_folder << "did not let go; this one takes its place";
            break;
        }
        QThread::msleep(50);
    }
    listen();
    return true;
}

void SingleInstance::setQuitting()
{
    m_quitting = true;
}

void SingleInstance::release()
{
    m_server.close();
    m_lock.reset();
}

void SingleInstance::listen()
{
    QLocalServer::removeServer(m_serverName);
    if (!m_server.listen(m_serverName))
        qWarning().noquote() << "Later starts cannot reach this instance:" << m_server.errorString();
}

SingleInstance::Answer SingleInstance::askRunningToComeForward(bool waitForListener) const
{
    const QDeadlineTimer deadline(kAnswerMs);
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(remainingMs(deadline))) {
            socket.write(kRequest.data(), kRequest.size());
            socket.flush();
            QByteArray reply;
            while (!reply.contains('\n') && !deadline.hasExpired()) {
                const bool more = socket.bytesAvailable() > 0 || socket.waitForReadyRead(remainingMs(deadline));
                reply += socket.readAll();
                if (!more)
                    break;
            }
            if (reply.startsWith(kReply.toByteArray()))
                return Answer::Answered;
            return reply.startsWith(kQuittingReply.toByteArray()) ? Answer::Quitting : Answer::Silent;
        }
        if (!waitForListener || deadline.hasExpired())
            return Answer::NoOne;
        QThread::msleep(50);
    }
}
