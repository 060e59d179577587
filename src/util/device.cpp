/*
 * Linux desktop answers for Device: only isLinux is true, loading finishes at once, and the
 * version, user agent and device id are empty or absent.
 */
#include "device.h"

#include <QSysInfo>

bool Device::isAndroid() { return false; }
bool Device::isIOS() { return false; }
bool Device::isMacOS() { return false; }
bool Device::isLinux() { return true; }
bool Device::isWindows() { return false; }

QCoro::Task<void> Device::load() { co_return; }
QString Device::version() { return {}; }
QString Device::userAgent() { return {}; }
std::optional<QString> Device::deviceId() { return std::nullopt; }

boost::json::object Device::deviceInfo()
{
    boost::json::object o;
    o["id"] = nullptr;
    o["device"] = nullptr;
    // The product type and its version joined by one space; the other three keys stay null or
    // empty here.
    o["os"] = (QSysInfo::productType() + u' ' + QSysInfo::productVersion()).toStdString();
    o["userAgent"] = "";
    return o;
}
