#pragma once
// Which platform this is, and the device information sent with every request.
#include <QString>
#include <QCoro/QCoroTask>
#include <boost/json/object.hpp>

#include <memory>
#include <optional>

class DeviceInfoSource;

class Device
{
public:
    static bool isAndroid();
    static bool isIOS();
    static bool isMacOS();
    static bool isLinux();
    static bool isWindows();
    static bool isMobile() { return isAndroid() || isIOS(); }
    static bool isDesktop() { return isWindows() || isLinux() || isMacOS(); }

    // Fetches the package information (mobile) and, once per process, the device information.
    // A failed fetch fails the load; the device information is not asked for again.
    static QCoro::Task<void> load();
    // "1.2.3(45)"; "" without package information.
    static QString version();
    // "name/1.2.3(45)"; "" without package information.
    static QString userAgent();
    static std::optional<QString> deviceId();
    // Keys in the order "id", "device", "os", "userAgent"; absent values are null.
    static boost::json::object deviceInfo();

    // Takes the information from this source from now on (nullptr: the system's, the default),
    // forgetting what was loaded from the one before; a load still running fills nothing.
    static void setSource(std::shared_ptr<DeviceInfoSource> source);
};
