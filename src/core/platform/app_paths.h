#pragma once

#include <QString>

#include <memory>
#include <optional>

// The application's own folders. Both are created on first use, owned by the user who runs the
// application and closed to everyone else (0700): cached lookups are the user's own data, and a
// shared folder such as /tmp would let other users read them or plant files in their place.
// An empty path means the folder could not be made; a warning says why.
class AppPaths
{
public:
    // The cache folder is the platform's per-user cache location.
    AppPaths() = default;
    // The cache folder is "<root>/cache", the configuration folder "<root>/config".
    explicit AppPaths(QString root) : m_root(std::move(root)) {}

    // The installed paths; the platform's until others are installed.
    static AppPaths &instance();
    // nullptr: the platform's.
    static void install(std::unique_ptr<AppPaths> paths);

    // The application's cache folder.
    QString cacheDir() const;
    // The application's own configuration folder ("<root>/config"), which cache cleaners leave
    // alone.
    QString configDir() const;
    // The application's temporary folder: a folder inside the cache folder that the system or
    // the user may clear at any time.
    QString temporaryDir() const;

private:
    std::optional<QString> m_root;
};

// Creates the folder (and those above it) when missing and closes it to everyone but its owner
// (0700). Returns the cleaned path, or an empty one with a warning when it is not a plain folder or
// cannot be made or closed.
QString ensureOwnerOnlyDir(const QString &path);
// Creates the file empty when missing and closes it to everyone but its owner (0600). False, with
// a warning, when it is not a plain file or cannot be made or closed. Writers that replace a file
// by a new one keep its permissions (QSaveFile does).
bool ensureOwnerOnlyFile(const QString &path);
