#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QtDebug>

#include <algorithm>

namespace {

constexpr int kAnswerMs = 3000;

// Short and fixed for a folder: socket names are bounded on some platforms.
QString serverNameFor(const QString &folder)
{
    const QByteArray hash =
        QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("orvane-dict-") + QString::fromLatin1(hash);
}

} // namespace

SingleInstance::SingleInstance(QString folder, QObject *parent)
    : QObject(parent), m_folder(std::move(folder)), m_serverName(serverNameFor(m_folder))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
            Q_EMIT activationRequested();
        }
    });
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return true; // nothing to share, nothing to guard

    // The lock decides; the socket only carries the request. A lock left by an instance that died
    // is taken over, since its process is gone.
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("instance.lock")));
    // Never by its age alone: a long-running instance keeps its lock.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        QLocalServer::removeServer(m_serverName);
        if (!m_server.listen(m_serverName))
            qWarning().noquote() << "Later starts cannot reach this instance:" << m_server.errorString();
        return true;
    }
    m_lock.reset();
    if (!askRunningToComeForward())
        qWarning().noquote() << "Another instance runs on" << m_folder << "but did not answer";
    return false;
}

bool SingleInstance::askRunningToComeForward() const
{
    // The running instance may still be starting and not listen yet.
    const QDeadlineTimer deadline(kAnswerMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write("raise\n");
            socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())));
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}
