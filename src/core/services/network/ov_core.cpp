/*
 * Keeps one installed core, created on first use over the system credential store and replaceable
 * through install. The core holds the configuration, the login service and feedback its owner
 * attaches but does not own, the protected entry and the trace. replyArrived schedules the
 * one-shot after-reply callback. forceSignOut clears a live session, signs in anonymously and then
 * runs the configured hook.
 */
#include "services/network/ov_core.h"

#include "services/auth/ov_auth.h"
#include "services/network/ov_store.h"
#include "services/network/secret_store.h"
#include "services/network/service_log.h"
#include "services/network/trace.h"

#include <QTimer>

#include <stdexcept>
#include <utility>

namespace {

std::unique_ptr<OVCore> systemCore()
{
    return std::make_unique<OVCore>(
        std::make_shared<KeychainSecretStore>(QStringLiteral("OrvaneDict")));
}

std::unique_ptr<OVCore> &installed()
{
    // A function-local static is built once, on the first call, and that first build is
    // thread-safe.
    static std::unique_ptr<OVCore> core = systemCore();
    return core;
}

} // namespace

OVCore::OVCore(std::shared_ptr<SecretStore> secrets, std::chrono::milliseconds storeAnswerLimit)
    : m_entry(std::make_shared<ProtectedEntry>(std::move(secrets), storeAnswerLimit)),
      m_trace(std::make_shared<Trace>())
{
}

OVCore &OVCore::instance()
{
    return *installed();
}

void OVCore::install(std::unique_ptr<OVCore> core)
{
    // Replacing the pointer destroys the previous core.
    installed() = core ? std::move(core) : systemCore();
}

void OVCore::init(const OVConfigMap &map)
{
    // fromMap throws before this assignment happens, so the previous configuration stays in place
    // on an error.
    m_config = OVConfig::fromMap(map);
}

void OVCore::replyArrived()
{
    // std::exchange empties the member before the callback is scheduled. The callback runs only
    // once, and a new one it sets for itself is kept.
    if (!m_afterNextReply)
        return;
    // Not inside the call that brought the reply: the callback may make calls of its own.
    QTimer::singleShot(0, std::exchange(m_afterNextReply, nullptr));
}

QCoro::Task<void> OVCore::forceSignOut()
{
    qCDebug(lcService) << "forced log out";
    // m_auth is a plain pointer the owner attaches, so its absence is checked before use.
    if (!m_auth)
        throw std::logic_error("forced sign-out without a login service");
    OVAuth &auth = *m_auth;
    // Clearing the session comes before the anonymous sign-in, so the new anonymous session is not
    // removed straight away.
    co_await auth.signOut();
    co_await auth.signInAnonymously();
    // Runs only when init has set a configuration that includes a hook.
    if (m_config && m_config->onForcedLogout)
        co_await m_config->onForcedLogout();
}
