#pragma once

#include "platform/device_info_source.h"

#include <QObject>
#include <QStringList>

#include <optional>
#include <string>

// A device of the test's choosing. Records every fetch; can fail fetches or platform queries, and
// can hold fetches until released.
class FakeDeviceInfoSource : public QObject, public DeviceInfoSource
{
    Q_OBJECT
public:
    enum class QueryFailure { None, PlatformError, OtherError };

    PlatformKind platformKind = PlatformKind::Linux;
    QString name = QStringLiteral("linux");
    QString version = QStringLiteral("6.1");
    PackageInfo package;
    AndroidDeviceInfo android;
    IosDeviceInfo ios;
    WindowsDeviceInfo windows;

    // Fetches throw PlatformError with this text.
    std::optional<std::string> fetchError;
    // platform() fails like this.
    QueryFailure queryFailure = QueryFailure::None;
    // Fetches wait for releaseFetches().
    bool holdFetches = false;

    // "packageInfo", "androidInfo", "iosInfo", "windowsInfo", in call order.
    QStringList fetches;

    void releaseFetches() { Q_EMIT released(); }

    PlatformKind platform() const override;
    QString osName() const override { return name; }
    QString osVersion() const override { return version; }

    QCoro::Task<PackageInfo> packageInfo() override;
    QCoro::Task<AndroidDeviceInfo> androidInfo() override;
    QCoro::Task<IosDeviceInfo> iosInfo() override;
    QCoro::Task<WindowsDeviceInfo> windowsInfo() override;

Q_SIGNALS:
    void released();

private:
    QCoro::Task<void> fetch(QString what);
};
