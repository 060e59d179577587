#pragma once

#include "platform/platform_kind.h"

#include <QCoro/QCoroTask>
#include <QString>

// The application package as the operating system knows it.
struct PackageInfo
{
    QString name;
    QString version;
    QString buildNumber;
};

struct AndroidDeviceInfo
{
    QString model;
    QString id;
};

struct IosDeviceInfo
{
    // The system's hardware identifier, e.g. "iPhone14,2".
    QString machine;
    QString identifierForVendor;
};

struct WindowsDeviceInfo
{
    QString computerName;
    int numberOfCores = 0;
    qint64 systemMemoryInMegabytes = 0;
};

// Everything the platform tells about the device, the operating system and the package. The
// fetches and platform() may throw PlatformError when the platform refuses to answer.
class DeviceInfoSource
{
public:
    virtual ~DeviceInfoSource() = default;

    virtual PlatformKind platform() const = 0;
    // Lower-case name, e.g. "windows".
    virtual QString osName() const = 0;
    virtual QString osVersion() const = 0;

    virtual QCoro::Task<PackageInfo> packageInfo() = 0;
    virtual QCoro::Task<AndroidDeviceInfo> androidInfo() = 0;
    virtual QCoro::Task<IosDeviceInfo> iosInfo() = 0;
    virtual QCoro::Task<WindowsDeviceInfo> windowsInfo() = 0;
};

// The answers of the system this program runs on.
class SystemDeviceInfoSource final : public DeviceInfoSource
{
public:
    PlatformKind platform() const override { return currentPlatformKind(); }
    QString osName() const override { return platformOsName(platform()); }
    QString osVersion() const override;

    // From the application's name and version ("1.2.3+45" gives version 1.2.3, build 45).
    QCoro::Task<PackageInfo> packageInfo() override;
    // No mobile SDK is built in: these throw PlatformError.
    QCoro::Task<AndroidDeviceInfo> androidInfo() override;
    QCoro::Task<IosDeviceInfo> iosInfo() override;
    // Computer name, cores and memory; throws PlatformError off Windows.
    QCoro::Task<WindowsDeviceInfo> windowsInfo() override;
};
