#pragma once
// Holds the trace id that the service hands out in the "ov-trace" reply header, and sends it back.
#include "services/network/http_reply.h"
#include "services/network/ov_store.h"

#include <QCoro/QCoroTask>
#include <QNetworkRequest>
#include <QString>

#include <memory>
#include <optional>

// The client's one Trace is OVCore::trace().
class Trace
{
public:
    QCoro::Task<void> addTrace(QNetworkRequest &client);
    QCoro::Task<void> updateTrace(const HttpReply &reply);

    const std::optional<QString> &traceId() const { return m_traceId; }

private:
    QCoro::Task<std::optional<QString>> getLocalValue();
    QCoro::Task<void> setLocalValue(QString id);
    QCoro::Task<void> openStore();

    QString m_traceCacheKey = QStringLiteral("OV_trace");
    std::optional<QString> m_traceId;
    std::unique_ptr<OVStore> m_store;
};
