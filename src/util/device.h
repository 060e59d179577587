#pragma once
// Which platform this is, and the device information sent with every request.
#include <QString>
#include <QCoro/QCoroTask>
#include <boost/json/object.hpp>

#include <optional>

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

    static QCoro::Task<void> load();
    static QString version();
    static QString userAgent();
    static std::optional<QString> deviceId();
    // Keys in the order "id", "device", "os", "userAgent"; absent values are null.
    static boost::json::object deviceInfo();
};
