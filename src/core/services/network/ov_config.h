#pragma once
// The client configuration and the map it is read from.
#include <QCoro/QCoroTask>
#include <QString>

#include <any>
#include <functional>
#include <map>
#include <optional>

using OVConfigMap = std::map<QString, std::any>;

struct OVConfig
{
    // Send time-out of every request in milliseconds; absent means 15000.
    std::optional<int> timeout;
    // Run at the end of a forced sign-out.
    std::function<QCoro::Task<void>()> onForcedLogout;

    static constexpr int defaultTimeoutMs = 15000;
    int timeoutMs() const { return timeout.value_or(defaultTimeoutMs); }

    // Reads "timeout" (an integer type, 0 or more) and "onForcedLogout" (a
    // std::function<QCoro::Task<void>()> or std::function<void()>); other keys are ignored. A
    // present value of another type throws std::invalid_argument.
    static OVConfig fromMap(const OVConfigMap &map);
};
