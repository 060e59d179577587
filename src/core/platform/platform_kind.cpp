/*
 * Maps the compile-time Qt platform macros to a PlatformKind, and a PlatformKind to the lower-case
 * operating-system name the rest of the program sends.
 */
#include "platform_kind.h"

PlatformKind currentPlatformKind()
{
#if defined(Q_OS_ANDROID)
    return PlatformKind::Android;
#elif defined(Q_OS_IOS)
    return PlatformKind::IOS;
#elif defined(Q_OS_MACOS)
    return PlatformKind::MacOS;
#elif defined(Q_OS_WIN)
    return PlatformKind::Windows;
#elif defined(Q_OS_LINUX)
    return PlatformKind::Linux;
#else
    return PlatformKind::Other;
#endif
}

QString platformOsName(PlatformKind kind)
{
    switch (kind) {
    case PlatformKind::Android:
        return QStringLiteral("android");
    case PlatformKind::IOS:
        return QStringLiteral("ios");
    case PlatformKind::MacOS:
        return QStringLiteral("macos");
    case PlatformKind::Linux:
        return QStringLiteral("linux");
    case PlatformKind::Windows:
        return QStringLiteral("windows");
    // Other breaks out to the shared fallback, so it gets "unknown", as does any value outside the
    // enumerators.
    case PlatformKind::Other:
        break;
    }
    return QStringLiteral("unknown");
}
