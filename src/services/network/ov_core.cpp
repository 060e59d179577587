/*
 * Holds the client's single configuration and its attached login service, and runs the forced
 * sign-out that follows a failed refresh.
 */
#include "services/network/ov_core.h"

#include "services/auth/ov_auth.h"
#include "services/network/ov_store.h"
#include "services/network/service_log.h"
#include "services/network/trace.h"

#include <stdexcept>

OVCore &OVCore::instance()
{
    static OVCore core;
    return core;
}

void OVCore::init(const OVConfigMap &map)
{
    // fromMap runs before the assignment, so when it throws the previous configuration stays.
    m_config = OVConfig::fromMap(map);
}

QCoro::Task<void> OVCore::forceSignOut()
{
    qCDebug(lcService) << "forced log out";
    if (!m_auth)
        throw std::logic_error("forced sign-out without a login service");
    OVAuth &auth = *m_auth;
    co_await auth.signOut();
    // The anonymous sign-in comes only after the sign-out finishes; the callback runs only when it
    // is configured.
    co_await auth.signInAnonymously();
    if (m_config && m_config->onForcedLogout)
        co_await m_config->onForcedLogout();
}

void OVCore::resetForTesting(std::shared_ptr<SecretStore> backend)
{
    auto &core = instance();
    core.m_config.reset();
    core.m_auth = nullptr;
    ProtectedEntry::useBackend(std::move(backend));
    Trace::resetForTesting();
}
