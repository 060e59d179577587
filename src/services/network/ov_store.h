#pragma once
// The client's persistent state: one JSON object kept as the protected entry "ov_store".
#include "services/network/secret_store.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <memory>
#include <optional>

// The opened entry, shared by every OVStore: reads come from its in-memory copy, writes replace
// the copy at once and then persist it in order.
class ProtectedEntry
{
public:
    static std::shared_ptr<ProtectedEntry> shared();
    // Replaces the backend of the shared entry and forgets its copy (start-up and tests).
    static void useBackend(std::shared_ptr<SecretStore> backend);

    QCoro::Task<void> open();
    bool isOpen() const { return m_open; }
    const std::optional<QString> &text() const { return m_text; }
    // Sets the in-memory copy synchronously and completes when it has been persisted. A failed
    // write restores the last persisted copy unless a later write has replaced it since.
    QCoro::Task<void> write(QString text);

private:
    explicit ProtectedEntry(std::shared_ptr<SecretStore> backend);
    QCoro::Task<void> load();
    QCoro::Task<void> persist(std::shared_ptr<QCoro::Task<void>> previous, QString text);

    std::shared_ptr<SecretStore> m_backend;
    bool m_open = false;
    std::shared_ptr<QCoro::Task<void>> m_opening;
    std::optional<QString> m_text;
    std::optional<QString> m_persisted;
    bool m_fromPreference = false;
    std::shared_ptr<QCoro::Task<void>> m_lastWrite;
    quint64 m_writeSerial = 0;
};

class OVStore
{
public:
    static inline const QString entryKey = QStringLiteral("ov_store");

    OVStore() = default;
    QCoro::Task<void> init();

    // Absent for a missing key and for JSON null.
    std::optional<boost::json::value> get(const QString &key) const;
    QCoro::Task<bool> set(QString key, boost::json::value value);
    QCoro::Task<bool> remove(QString key);
    QCoro::Task<bool> clear();

private:
    boost::json::object getStoreMap() const;
    QCoro::Task<bool> setStoreMap(boost::json::object object);
    const ProtectedEntry &prefs() const;

    std::shared_ptr<ProtectedEntry> m_prefs;
};
