#pragma once
// The single core of the service client: its configuration and its login service.
#include "services/network/ov_config.h"

#include <QCoro/QCoroTask>

#include <optional>

class OVAuth;

class OVCore
{
public:
    static OVCore &instance();

    // Replaces the configuration (throws std::invalid_argument for a value of the wrong type, and
    // then keeps the previous one).
    void init(const OVConfigMap &map);
    // The login service requests use; its owner attaches it.
    void setAuthInstance(OVAuth *auth) { m_auth = auth; }

    const std::optional<OVConfig> &config() const { return m_config; }
    OVAuth *auth() const { return m_auth; }

    // After a failed refresh: clear a live session, sign in anonymously, run "onForcedLogout".
    QCoro::Task<void> forceSignOut();

    // Back to the state before the first init: no configuration, no login service attached, no
    // trace id, and the protected entry read again from the given backend.
    static void resetForTesting(std::shared_ptr<class SecretStore> backend);

private:
    OVCore() = default;
    std::optional<OVConfig> m_config;
    OVAuth *m_auth = nullptr;
};
