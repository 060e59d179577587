/*
 * Keeps one process-wide record of the platform and of the package and device information read
 * from a replaceable source, and turns it into the version, the user agent and a JSON device
 * description. load() fills the record asynchronously from the source that was current when it
 * started, and until it has, the readers return empty or absent values. setSource replaces the
 * whole record and raises a generation counter. A load still running compares that counter after
 * each of its awaits and drops what it fetched from the old source. The os text is built on the
 * first deviceInfo call and kept until the next setSource.
 */
#include "device.h"

#include "platform/device_info_source.h"
#include "platform/platform_error.h"
#include "util/json_fields.h"

#include <QtDebug>

namespace {

struct DeviceState
{
    // A default-constructed record gets the system source again, which is how setSource turns
    // nullptr into the system's source.
    std::shared_ptr<DeviceInfoSource> source = std::make_shared<SystemDeviceInfoSource>();
    // Set before the device information is fetched, so it is asked for once per process.
    bool deviceInfoRequested = false;
    // Filled only on mobile platforms, and fetched only while it is still empty.
    std::optional<PackageInfo> packageInfo;
    // Of the three device records, load fills only the one for the platform its source reported.
    std::optional<AndroidDeviceInfo> androidInfo;
    std::optional<IosDeviceInfo> iosInfo;
    std::optional<WindowsDeviceInfo> windowsInfo;
    // The "os" text, read once: on Linux asking for the version reads /etc/os-release.
    std::optional<std::string> osText;
    // Bumped by a change of source so that a load still running fills nothing afterwards.
    int generation = 0;
};

// A function-local static: it is built on first use, and the whole process shares this one record.
DeviceState &state()
{
    static DeviceState instance;
    return instance;
}

// Asked of the current source on every call rather than cached, so it follows setSource at once.
PlatformKind platform()
{
    return state().source->platform();
}

QString windowsText(const WindowsDeviceInfo &info)
{
    // For example, computer name "PC", 8 cores and 16384 MB give "PC 8cores 16384ram", with no
    // space before the unit words.
    return info.computerName + u' ' + QString::number(info.numberOfCores) + QStringLiteral("cores ")
           + QString::number(info.systemMemoryInMegabytes) + QStringLiteral("ram");
}

// What the loaded device information says: the device's id and its model, none of either before
// it has been loaded.
struct LoadedDevice
{
    std::optional<QString> id;
    std::optional<QString> model;
};

// Picks the record by the current platform. Before load has filled it, and on macOS, Linux or any
// other platform, both fields are absent.
LoadedDevice loadedDevice()
{
    const DeviceState &s = state();
    switch (platform()) {
    case PlatformKind::Android:
        if (s.androidInfo)
            return {s.androidInfo->id, s.androidInfo->model};
        break;
    case PlatformKind::IOS:
        if (s.iosInfo)
            return {s.iosInfo->identifierForVendor, s.iosInfo->machine};
        break;
    case PlatformKind::Windows:
        if (s.windowsInfo) {
            const QString text = windowsText(*s.windowsInfo);
            // Windows has no separate id here, so the same text serves as both id and model.
            return {text, text};
        }
        break;
    default:
        break;
    }
    return {};
}

} // namespace

bool Device::isAndroid() { return platform() == PlatformKind::Android; }
bool Device::isIOS() { return platform() == PlatformKind::IOS; }
bool Device::isMacOS() { return platform() == PlatformKind::MacOS; }
bool Device::isLinux() { return platform() == PlatformKind::Linux; }
bool Device::isWindows() { return platform() == PlatformKind::Windows; }

QCoro::Task<void> Device::load()
{
    // Keeps the source alive across the awaits even if another one is set meanwhile.
    const std::shared_ptr<DeviceInfoSource> source = state().source;
    // Captured before the first await. If it differs afterwards, a setSource has happened and the
    // result must not land in the new record.
    const int generation = state().generation;
    const PlatformKind kind = source->platform();

    // If the fetch throws, packageInfo stays empty and a later load tries it again.
    if (isMobilePlatform(kind) && !state().packageInfo) {
        PackageInfo package = co_await source->packageInfo();
        // The fetched package belongs to a replaced source, so it is dropped and the device
        // information is not requested either.
        if (generation != state().generation)
            co_return;
        state().packageInfo = std::move(package);
    }

    if (state().deviceInfoRequested)
        co_return;
    // A second load that arrives while this one awaits below returns at the check above instead of
    // fetching again.
    state().deviceInfoRequested = true;

    switch (kind) {
    case PlatformKind::Android: {
        AndroidDeviceInfo info = co_await source->androidInfo();
        // On a mismatch the result is dropped. The new record's own flag was reset by setSource,
        // so a load on the new source still fetches.
        if (generation == state().generation)
            state().androidInfo = std::move(info);
        break;
    }
    case PlatformKind::IOS: {
        IosDeviceInfo info = co_await source->iosInfo();
        if (generation == state().generation)
            state().iosInfo = std::move(info);
        break;
    }
    case PlatformKind::Windows: {
        WindowsDeviceInfo info = co_await source->windowsInfo();
        if (generation == state().generation)
            state().windowsInfo = std::move(info);
        break;
    }
    // No device record exists for the other platforms; deviceInfo then reports a null id and
    // device.
    default:
        break;
    }
}

QString Device::version()
{
    const auto &package = state().packageInfo;
    if (!package)
        return {};
    return package->version + u'(' + package->buildNumber + u')';
}

QString Device::userAgent()
{
    const auto &package = state().packageInfo;
    if (!package)
        return {};
    // version() reads packageInfo again, and it returns "" only when packageInfo is absent, which
    // was already ruled out above.
    return package->name + u'/' + version();
}

std::optional<QString> Device::deviceId()
{
    try {
        // A PlatformError raised while the source is asked for its platform ends up here.
        return loadedDevice().id;
    } catch (const PlatformError &) {
        qDebug("Failed to get platform version");
        // The failure is logged and treated the same as device information that has not been
        // loaded.
        return std::nullopt;
    }
}

boost::json::object Device::deviceInfo()
{
    std::optional<QString> device;
    try {
        // A failure leaves device absent, so its field becomes JSON null rather than failing the
        // whole object.
        device = loadedDevice().model;
    } catch (const PlatformError &) {
        qDebug("Failed to get platform model");
    }

    boost::json::object info;
    // deviceId() runs loadedDevice() again and applies its own failure handling.
    info["id"] = JsonFields::textOrNull(deviceId());
    info["device"] = JsonFields::textOrNull(device);
    DeviceState &s = state();
    if (!s.osText)
        s.osText = (s.source->osName() + u' ' + s.source->osVersion()).toStdString();
    info["os"] = *s.osText;
    info["userAgent"] = userAgent().toStdString();
    return info;
}

void Device::setSource(std::shared_ptr<DeviceInfoSource> source)
{
    DeviceState &s = state();
    // The number is taken from the old record before the assignment below resets it to zero.
    const int generation = s.generation + 1;
    // Forgets the package and device records, the os text and the requested flag, and restores the
    // system source.
    s = DeviceState();
    if (source)
        s.source = std::move(source);
    // Any load that captured the previous value now fails its comparison and fills nothing.
    s.generation = generation;
}
