/*
 * Gives AuthCache its session values through one OVStore, which is opened on demand and opened
 * again whenever the shared protected entry is replaced. The typed getters read raw JSON values
 * and throw StoreError when a stored value has the wrong type; a missing key gives absent.
 */
#include "services/auth/auth_cache.h"

#include "services/network/service_errors.h"

QCoro::Task<OVStore *> AuthCache::store()
{
    // The shared entry is replaced when the client is pointed at another backend; the session
    // values follow it rather than a copy of the former one.
    const std::shared_ptr<ProtectedEntry> entry = ProtectedEntry::shared();
    if (!m_store || m_entry != entry) {
        auto opened = std::make_unique<OVStore>();
        co_await opened->init();
        // Checked again after the await, because another call may have installed a store for the
        // current entry in the meantime; in that case this newly opened store is discarded.
        if (!m_store || m_entry != entry) {
            m_store = std::move(opened);
            m_entry = entry;
        }
    }
    co_return m_store.get();
}

QCoro::Task<void> AuthCache::setStore(QString key, boost::json::value value)
{
    OVStore *s = co_await store();
    co_await s->set(key, std::move(value));
}

QCoro::Task<std::optional<boost::json::value>> AuthCache::getStore(QString key)
{
    OVStore *s = co_await store();
    co_return s->get(key);
}

QCoro::Task<void> AuthCache::removeStore(QString key)
{
    OVStore *s = co_await store();
    co_await s->remove(key);
}

QCoro::Task<void> AuthCache::removeAllStore()
{
    OVStore *s = co_await store();
    const auto anonymousId = s->get(anonymousUuidKey);
    co_await s->clear();
    // Keeps the anonymous id across the clear. When there was none, JSON null is written, which
    // get() reports as absent.
    co_await s->set(anonymousUuidKey, anonymousId.value_or(nullptr));
}

QCoro::Task<void> AuthCache::setLoginType(OVAuthType type)
{
    co_await setStore(loginTypeKey, static_cast<std::int64_t>(type));
}

QCoro::Task<std::optional<OVAuthType>> AuthCache::getLoginType()
{
    const auto value = co_await getStore(loginTypeKey);
    if (!value)
        co_return std::nullopt;
    if (!value->is_int64())
        throw StoreError(QStringLiteral("stored login type is not an integer"));
    try {
        // authTypeFromIndex throws std::out_of_range for an index it does not know; that is
        // reported here as a StoreError.
        co_return authTypeFromIndex(value->get_int64());
    } catch (const std::out_of_range &) {
        throw StoreError(QStringLiteral("stored login type is outside 0 to 3"));
    }
}

QCoro::Task<std::optional<QString>> AuthCache::getText(QString key)
{
    const auto value = co_await getStore(key);
    if (!value)
        co_return std::nullopt;
    if (!value->is_string())
        throw StoreError(QStringLiteral("stored \"%1\" is not a text").arg(key));
    const auto &s = value->get_string();
    co_return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QCoro::Task<std::optional<qint64>> AuthCache::getInteger(QString key)
{
    const auto value = co_await getStore(key);
    if (!value)
        co_return std::nullopt;
    if (value->is_int64())
        co_return value->get_int64();
    // An unsigned value is accepted up to the qint64 maximum; 9223372036854775808 and above throw.
    if (value->is_uint64() && value->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        co_return qint64(value->get_uint64());
    throw StoreError(QStringLiteral("stored \"%1\" is not an integer").arg(key));
}
