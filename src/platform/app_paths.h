#pragma once

#include <QString>

#include <optional>

// The application's own folders. Both are created on first use, owned by the user who runs the
// application and closed to everyone else (0700): cached lookups are the user's own data, and a
// shared folder such as /tmp would let other users read them or plant files in their place.
// An empty path means the folder could not be made; a warning says why.
class AppPaths
{
public:
    // The application's cache folder (the platform's per-user cache location).
    static QString cacheDir();
    // The application's temporary folder: a folder inside the cache folder that the system or
    // the user may clear at any time.
    static QString temporaryDir();

    // Tests put both folders under a throw-away root; std::nullopt returns to the real ones.
    static void setRootForTesting(std::optional<QString> root);
};
