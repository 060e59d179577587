/*
 * Implements the fake device. platform() throws according to queryFailure, and otherwise returns
 * platformKind. Each info getter first runs fetch under its own name. fetch can wait for
 * released() and can throw fetchError. If it returns normally, the getter hands back the field the
 * test filled in.
 */
#include "fake_device_info_source.h"

#include "platform/platform_error.h"

#include <QCoroSignal>

#include <stdexcept>

PlatformKind FakeDeviceInfoSource::platform() const
{
    switch (queryFailure) {
    case QueryFailure::PlatformError:
        throw PlatformError("platform query refused");
    case QueryFailure::OtherError:
        throw std::logic_error("platform query broken");
    case QueryFailure::None:
        break;
    }
    return platformKind;
}

QCoro::Task<void> FakeDeviceInfoSource::fetch(QString what)
{
    fetches.append(what);
    // The name is appended before waiting, so a test sees a held fetch in `fetches`.
    // releaseFetches() emits released() once, and that resumes every fetch waiting at that moment.
    if (holdFetches)
        co_await qCoro(this, &FakeDeviceInfoSource::released);
    // Checked after the wait, so an error set while fetches are held still makes them throw when
    // released.
    if (fetchError)
        throw PlatformError(*fetchError);
}

QCoro::Task<PackageInfo> FakeDeviceInfoSource::packageInfo()
{
    co_await fetch(QStringLiteral("packageInfo"));
    co_return package;
}

QCoro::Task<AndroidDeviceInfo> FakeDeviceInfoSource::androidInfo()
{
    co_await fetch(QStringLiteral("androidInfo"));
    co_return android;
}

QCoro::Task<IosDeviceInfo> FakeDeviceInfoSource::iosInfo()
{
    co_await fetch(QStringLiteral("iosInfo"));
    co_return ios;
}

QCoro::Task<WindowsDeviceInfo> FakeDeviceInfoSource::windowsInfo()
{
    co_await fetch(QStringLiteral("windowsInfo"));
    co_return windows;
}
