/*
 * Keeps secrets in the public `values` map. readCount and writeCount count attempts, including
 * ones that then fail, so a test can tell a retry from a single call.
 */
#include "support/doubles/memory_secret_store.h"

#include "services/network/service_errors.h"

#include <QCoro/QCoroTimer>

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString key)
{
    // Counted before the failure check, so a refused read still counts.
    ++readCount;
    if (failReads)
        throw StoreError(QStringLiteral("protected store read failed"));
    const auto it = values.find(key);
    if (it == values.end())
        co_return std::nullopt;
    // A copy: co_return of an lvalue of another type moves from it.
    co_return std::optional<QString>(it->second);
}

QCoro::Task<void> MemorySecretStore::write(QString key, QString value)
{
    ++writeCount;
    // sleepFor(0) resumes on a later event-loop turn. Until then the value is not in `values`, and
    // a caller that does not await sees the old one.
    if (deferWrites)
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // Checked after the deferral, so a deferred failing write throws only on that later turn.
    if (failWrites)
        throw StoreError(QStringLiteral("protected store write failed"));
    values[key] = std::move(value);
}

QCoro::Task<void> MemorySecretStore::remove(QString key)
{
    // A removal is not counted in writeCount. Erasing a key that is absent leaves the map
    // unchanged.
    if (failWrites)
        throw StoreError(QStringLiteral("protected store removal failed"));
    values.erase(key);
    co_return;
}
