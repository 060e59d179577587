#pragma once
// The single core of the service client: its configuration, its login service, the protected
// entry it keeps its state in and the trace id.
#include "services/network/ov_config.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Feedback;
class OVAuth;
class ProtectedEntry;
class SecretStore;
class Trace;

class OVCore
{
public:
    // How long the protected store may take to answer before the session is kept in memory only.
    static constexpr std::chrono::milliseconds defaultStoreAnswerLimit{5000};

    // Keeps the client's state in `secrets`; no configuration and no login service yet.
    explicit OVCore(std::shared_ptr<SecretStore> secrets,
                    std::chrono::milliseconds storeAnswerLimit = defaultStoreAnswerLimit);

    // The installed core; until one is installed, a core over the system's credential store.
    static OVCore &instance();
    // nullptr: a fresh core over the system's credential store.
    static void install(std::unique_ptr<OVCore> core);

    // Replaces the configuration (throws std::invalid_argument for a value of the wrong type, and
    // then keeps the previous one).
    void init(const OVConfigMap &map);
    // The login service requests use; its owner attaches it.
    void setAuthInstance(OVAuth *auth) { m_auth = auth; }
    // Where the client's messages go; its owner attaches it.
    void setFeedback(Feedback *feedback) { m_feedback = feedback; }

    const std::optional<OVConfig> &config() const { return m_config; }
    OVAuth *auth() const { return m_auth; }
    Feedback *feedback() const { return m_feedback; }

    // The entry every OVStore of the client opens.
    const std::shared_ptr<ProtectedEntry> &protectedEntry() const { return m_entry; }
    // Shared, so that a request can hold it across its awaits.
    const std::shared_ptr<Trace> &trace() const { return m_trace; }

    // Run once, on a later turn of the event loop, after the next reply of the service arrives.
    void afterNextReply(std::function<void()> callback) { m_afterNextReply = std::move(callback); }
    // Called by the request layer for every reply.
    void replyArrived();

    // After a failed refresh: clear a live session, sign in anonymously, run "onForcedLogout".
    QCoro::Task<void> forceSignOut();

private:
    std::optional<OVConfig> m_config;
    OVAuth *m_auth = nullptr;
    Feedback *m_feedback = nullptr;
    std::shared_ptr<ProtectedEntry> m_entry;
    std::shared_ptr<Trace> m_trace;
    std::function<void()> m_afterNextReply;
};
