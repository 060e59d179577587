/*
 * Answers device queries from Qt's system information and the application's name and version. The
 * Android and iOS fetches always throw PlatformError. The Windows fetch reads total physical
 * memory through the Win32 API and throws on other systems.
 */
#include "device_info_source.h"

#include "platform/platform_error.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <thread>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

QString SystemDeviceInfoSource::osVersion() const
{
    const QString version = QSysInfo::productVersion();
    // Qt gives "unknown" when it cannot name the product version; the kernel version is returned
    // then.
    return version == QLatin1String("unknown") ? QSysInfo::kernelVersion() : version;
}

QCoro::Task<PackageInfo> SystemDeviceInfoSource::packageInfo()
{
    const QString full = QCoreApplication::applicationVersion();
    const qsizetype plus = full.indexOf(u'+');
    // "2.0" has no plus, so it gives version 2.0, build "1"; "2.0+7+x" splits at the first plus
    // into version 2.0, build "7+x".
    co_return PackageInfo{
        .name = QCoreApplication::applicationName(),
        .version = plus < 0 ? full : full.left(plus),
        .buildNumber = plus < 0 ? QStringLiteral("1") : full.mid(plus + 1),
    };
}

QCoro::Task<AndroidDeviceInfo> SystemDeviceInfoSource::androidInfo()
{
    throw PlatformError("Android device information is not available in this build");
    // This unreached co_return makes the function a coroutine that returns a Task.
    co_return {};
}

QCoro::Task<IosDeviceInfo> SystemDeviceInfoSource::iosInfo()
{
    throw PlatformError("iOS device information is not available in this build");
    co_return {};
}

QCoro::Task<WindowsDeviceInfo> SystemDeviceInfoSource::windowsInfo()
{
#ifdef Q_OS_WIN
    MEMORYSTATUSEX status;
    // The Win32 call requires dwLength to be set before it reads the structure.
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        throw PlatformError("GlobalMemoryStatusEx failed");
    co_return WindowsDeviceInfo{
        .computerName = QSysInfo::machineHostName(),
        .numberOfCores = static_cast<int>(std::thread::hardware_concurrency()),
        .systemMemoryInMegabytes = static_cast<qint64>(status.ullTotalPhys / (1024 * 1024)),
    };
#else
    throw PlatformError("Windows device information is only available on Windows");
    co_return {};
#endif
}
