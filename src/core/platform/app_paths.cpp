#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

namespace {

std::unique_ptr<AppPaths> &installed()
{
    static auto paths = std::make_unique<AppPaths>();
    return paths;
}

constexpr QFile::Permissions ownerOnly =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
    | QFile::ExeUser;

// The platform's location for the application, and the organisation's folder above it that only
// this application fills (an earlier version left that one open to everyone).
QString ownFolder(const QString &location)
{
    const QString parent = QFileInfo(location).path();
    const QString organisation = QCoreApplication::organizationName();
    if (!organisation.isEmpty() && QFileInfo(parent).fileName() == organisation)
        ensureOwnerOnlyDir(parent);
    return ensureOwnerOnlyDir(location);
}

} // namespace

QString ensureOwnerOnlyDir(const QString &path)
{
    if (path.isEmpty()) {
        qWarning() << "No folder location on this platform";
        return {};
    }
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        qWarning().noquote() << "Not using" << path << "- it is not a plain folder";
        return {};
    }
    // The folders made here on the way are closed too: the platform's location may add one of the
    // organisation's above the application's own.
    // The folder itself is closed below, in any case.
    QStringList madeAbove;
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (QString level = QFileInfo(folder).path(); !QFileInfo::exists(level); level = QFileInfo(level).path())
        madeAbove.append(level);
    if (!QDir().mkpath(path)) {
        qWarning().noquote() << "Could not create folder" << path;
        return {};
    }
    for (const QString &level : std::as_const(madeAbove))
        QFile::setPermissions(level, ownerOnly);
    // Also tightens a folder left with wider permissions by an earlier version.
    if (QFile::permissions(path) != ownerOnly && !QFile::setPermissions(path, ownerOnly)) {
        qWarning().noquote() << "Could not restrict the permissions of" << path;
        return {};
    }
    return QDir::cleanPath(path);
}

bool ensureOwnerOnlyFile(const QString &path)
{
    constexpr QFile::Permissions readWrite =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        qWarning().noquote() << "Not using" << path << "- it is not a plain file";
        return false;
    }
    if (!info.exists()) {
        // Made closed: a file made by the writer would be open to others until tightened.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, readWrite) && !file.exists()) {
            qWarning().noquote() << "Could not create" << path << "-" << file.errorString();
            return false;
        }
    }
    if (QFile::permissions(path) != readWrite && !QFile::setPermissions(path, readWrite)) {
        qWarning().noquote() << "Could not restrict the permissions of" << path;
        return false;
    }
    return true;
}

AppPaths &AppPaths::instance()
{
    return *installed();
}

void AppPaths::install(std::unique_ptr<AppPaths> paths)
{
    installed() = paths ? std::move(paths) : std::make_unique<AppPaths>();
}

QString AppPaths::cacheDir() const
{
    // Asked each time: the application's name, part of the platform's location, is set late.
    return m_root ? ensureOwnerOnlyDir(*m_root + QStringLiteral("/cache"))
                  : ownFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

QString AppPaths::configDir() const
{
    return m_root ? ensureOwnerOnlyDir(*m_root + QStringLiteral("/config"))
                  : ownFolder(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString AppPaths::temporaryDir() const
{
    const QString cache = cacheDir();
    if (cache.isEmpty())
        return {};
    return ensureOwnerOnlyDir(cache + QStringLiteral("/tmp"));
}
