#pragma once
// The six stored session values, read and written through the client's OVStore.
#include "services/auth/ov_auth_type.h"
#include "services/network/ov_store.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

// Values to set and keys to remove, written together.
struct SessionWrite
{
    boost::json::object set;
    QStringList erase;
};

class AuthCache
{
public:
    static inline const QString accessTokenKey = QStringLiteral("ov_access_token");
    static inline const QString accessTokenExpireKey = QStringLiteral("ov_access_token_expire");
    static inline const QString refreshTokenKey = QStringLiteral("ov_refresh_token");
    static inline const QString refreshTokenExpireKey = QStringLiteral("ov_refresh_token_expire");
    static inline const QString anonymousUuidKey = QStringLiteral("ov_anonymous_uuid");
    static inline const QString loginTypeKey = QStringLiteral("ov_login_type");

    QCoro::Task<void> setStore(QString key, boost::json::value value);
    // Sets the values of `set` and removes the keys of `erase` in one write, so that no reader and
    // no failure ever sees a part of it.
    QCoro::Task<void> updateStore(SessionWrite write);
    QCoro::Task<std::optional<boost::json::value>> getStore(QString key);
    QCoro::Task<void> removeStore(QString key);
    // Empties the object but keeps the anonymous id (null when none was stored).
    QCoro::Task<void> removeAllStore();

    QCoro::Task<void> setLoginType(OVAuthType type);
    // Absent when none is stored, and for an index outside 0 to 3 or a non-integer.
    QCoro::Task<std::optional<OVAuthType>> getLoginType();
    // Typed reads; a stored value of another type is absent.
    QCoro::Task<std::optional<QString>> getText(QString key);
    QCoro::Task<std::optional<qint64>> getInteger(QString key);

private:
    QCoro::Task<OVStore *> store();
    std::unique_ptr<OVStore> m_store;
    std::shared_ptr<ProtectedEntry> m_entry; // the entry m_store was opened on
};
