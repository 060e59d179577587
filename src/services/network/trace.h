#pragma once
// Holds the trace id that the service hands out in the "ov-trace" reply header, and sends it back.
#include "services/network/http_reply.h"
#include "services/network/ov_store.h"

#include <QCoro/QCoroTask>
#include <QNetworkRequest>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class Trace
{
public:
    static Trace &instance();
    // Drops every registered instance; the next instance() starts with no id held.
    static void resetForTesting();

    QCoro::Task<void> addTrace(QNetworkRequest &client);
    QCoro::Task<void> updateTrace(const HttpReply &reply);

    const std::optional<QString> &traceId() const { return m_traceId; }

private:
    explicit Trace(QString traceCacheKey) : m_traceCacheKey(std::move(traceCacheKey)) {}
    QCoro::Task<std::optional<QString>> getLocalValue();
    QCoro::Task<void> setLocalValue(QString id);
    QCoro::Task<void> openStore();

    static std::map<QString, std::unique_ptr<Trace>> &cache();

    QString m_traceCacheKey;
    std::optional<QString> m_traceId;
    std::unique_ptr<OVStore> m_store;
};
