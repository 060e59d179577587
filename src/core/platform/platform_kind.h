#pragma once

#include <QString>

// The operating systems the application has branches for.
enum class PlatformKind { Android, IOS, MacOS, Linux, Windows, Other };

// The platform this binary was built for.
PlatformKind currentPlatformKind();

// Lower-case operating-system name as sent to the service: "android", "ios", "macos", "linux",
// "windows"; anything else gives "unknown".
QString platformOsName(PlatformKind kind);

inline bool isMobilePlatform(PlatformKind kind)
{
    return kind == PlatformKind::Android || kind == PlatformKind::IOS;
}
