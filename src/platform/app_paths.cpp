/*
 * Resolves the cache and temporary folders, under a test root when one is set, and makes each an
 * owner-only folder before returning it; any failure logs a warning and gives an empty path.
 */
#include "app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

namespace {

std::optional<QString> &testRoot()
{
    static std::optional<QString> root;
    return root;
}

constexpr QFile::Permissions ownerOnly =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
    | QFile::ExeUser;

QString ensureOwnerOnlyDir(const QString &path)
{
    if (path.isEmpty()) {
        qWarning() << "No cache location on this platform";
        return {};
    }
    const QFileInfo info(path);
    // A symlink, or a file in the folder's place, is refused rather than followed or replaced.
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        qWarning().noquote() << "Not using" << path << "- it is not a plain folder";
        return {};
    }
    if (!QDir().mkpath(path)) {
        qWarning().noquote() << "Could not create folder" << path;
        return {};
    }
    // Also tightens a folder left with wider permissions by an earlier version.
    if (QFile::permissions(path) != ownerOnly && !QFile::setPermissions(path, ownerOnly)) {
        qWarning().noquote() << "Could not restrict the permissions of" << path;
        return {};
    }
    return QDir::cleanPath(path);
}

} // namespace

QString AppPaths::cacheDir()
{
    const QString base = testRoot()
                             ? *testRoot() + QStringLiteral("/cache")
                             : QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return ensureOwnerOnlyDir(base);
}

QString AppPaths::temporaryDir()
{
    const QString cache = cacheDir();
    // An unusable cache folder also leaves no temporary folder.
    if (cache.isEmpty())
        return {};
    return ensureOwnerOnlyDir(cache + QStringLiteral("/tmp"));
}

void AppPaths::setRootForTesting(std::optional<QString> root)
{
    testRoot() = std::move(root);
}
