#include "services/auth/auth_cache.h"

#include "services/network/ov_core.h"
#include "services/network/service_errors.h"

#include "util/json_fields.h"

#include <QtDebug>

QCoro::Task<OVStore *> AuthCache::store()
{
    // The installed core is replaced when the client is pointed at another backend; the session
    // values follow its entry rather than a copy of the former one.
    const std::shared_ptr<ProtectedEntry> entry = OVCore::instance().protectedEntry();
    if (!m_store || m_entry != entry) {
        auto opened = std::make_unique<OVStore>();
        co_await opened->init();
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

QCoro::Task<void> AuthCache::updateStore(SessionWrite write)
{
    OVStore *s = co_await store();
    co_await s->update(std::move(write.set), std::move(write.erase));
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
    // A local: g++ 12 destroys temporaries of a conditional inside a co_await twice.
    boost::json::value anonymousId = JsonFields::textOrNull(s->getText(anonymousUuidKey));
    co_await s->clear();
    co_await s->set(anonymousUuidKey, std::move(anonymousId));
}

QCoro::Task<void> AuthCache::setLoginType(OVAuthType type)
{
    co_await setStore(loginTypeKey, static_cast<std::int64_t>(type));
}

QCoro::Task<std::optional<OVAuthType>> AuthCache::getLoginType()
{
    const auto index = co_await getInteger(loginTypeKey);
    if (!index)
        co_return std::nullopt;
    try {
        co_return authTypeFromIndex(*index);
    } catch (const std::out_of_range &) {
        // Unreadable, so absent: the refresh goes on without the anonymous id.
        qWarning("Ignored a stored login type outside 0 to 3");
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> AuthCache::getText(QString key)
{
    OVStore *s = co_await store();
    co_return s->getText(key);
}

QCoro::Task<std::optional<qint64>> AuthCache::getInteger(QString key)
{
    OVStore *s = co_await store();
    co_return s->getInteger(key);
}
