/*
 * Keeps the trace id between calls: addTrace loads it once from the store and sends it as the
 * "ov-trace" request header, and updateTrace takes a new id from a reply and stores it. The
 * OVStore is opened on first use.
 */
#include "services/network/trace.h"

#include "services/network/service_errors.h"

QCoro::Task<void> Trace::openStore()
{
    if (m_store)
        co_return;
    auto store = std::make_unique<OVStore>();
    co_await store->init();
    // Another call may have opened a store while this one awaited init; the first kept wins and
    // this one is dropped.
    if (!m_store)
        m_store = std::move(store);
}

QCoro::Task<std::optional<QString>> Trace::getLocalValue()
{
    co_await openStore();
    co_return m_store->getText(m_traceCacheKey);
}

QCoro::Task<void> Trace::setLocalValue(QString id)
{
    co_await openStore();
    co_await m_store->set(m_traceCacheKey, boost::json::value(id.toStdString()));
}

QCoro::Task<void> Trace::addTrace(QNetworkRequest &client)
{
    if (!m_traceId)
        m_traceId = co_await getLocalValue();
    // An empty stored id is not sent.
    if (m_traceId && !m_traceId->isEmpty())
        client.setRawHeader("ov-trace", m_traceId->toUtf8());
}

QCoro::Task<void> Trace::updateTrace(const HttpReply &reply)
{
    const auto header = reply.header("ov-trace");
    if (!header)
        co_return;
    const QString id = QString::fromUtf8(*header);
    // An unchanged id is not written again, sparing a store write per reply.
    if (m_traceId == id)
        co_return;
    m_traceId = id;
    co_await setLocalValue(id);
}
