/*
 * Builds an OVConfig from a key-to-any map. The timeout may be an int, long or long long; the
 * forced-logout hook may be a coroutine function or a plain function, which gets wrapped into one.
 */
#include "services/network/ov_config.h"

#include <limits>
#include <stdexcept>

namespace {

template<typename T>
std::optional<long long> integerOf(const std::any &value)
{
    // A pointer any_cast matches only the exact stored type, with no conversion, so fromMap tries
    // each integer type in turn.
    if (const auto *v = std::any_cast<T>(&value))
        return static_cast<long long>(*v);
    return std::nullopt;
}

QCoro::Task<void> runPlain(std::function<void()> callback)
{
    // Lets a plain function stand where a task-returning hook is expected.
    callback();
    co_return;
}

} // namespace

OVConfig OVConfig::fromMap(const OVConfigMap &map)
{
    OVConfig config;
    if (const auto it = map.find(QStringLiteral("timeout")); it != map.end()) {
        auto ms = integerOf<int>(it->second);
        if (!ms)
            ms = integerOf<long>(it->second);
        if (!ms)
            ms = integerOf<long long>(it->second);
        if (!ms)
            throw std::invalid_argument("OVConfig: \"timeout\" is not an integer");
        // A long long of 3000000000 throws here because it does not fit in an int, and so does -1.
        if (*ms < 0 || *ms > std::numeric_limits<int>::max())
            throw std::invalid_argument("OVConfig: \"timeout\" is out of range");
        config.timeout = int(*ms);
    }
    if (const auto it = map.find(QStringLiteral("onForcedLogout")); it != map.end()) {
        if (const auto *async = std::any_cast<std::function<QCoro::Task<void>()>>(&it->second)) {
            config.onForcedLogout = *async;
        } else if (const auto *plain = std::any_cast<std::function<void()>>(&it->second)) {
            // The plain function is copied into the wrapper, which stays valid after the map is
            // gone.
            config.onForcedLogout = [callback = *plain] { return runPlain(callback); };
        } else {
            throw std::invalid_argument("OVConfig: \"onForcedLogout\" is not callable");
        }
        // An empty coroutine function passes the type check above, so emptiness is checked
        // separately.
        if (!config.onForcedLogout)
            throw std::invalid_argument("OVConfig: \"onForcedLogout\" is empty");
    }
    // Absent keys leave the defaults in place: no timeout, which means 15000 ms, and no hook.
    return config;
}
