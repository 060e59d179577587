#pragma once
// The client's persistent state: one JSON object kept as the protected entry "ov_store".
#include "services/network/secret_store.h"
#include "util/single_flight.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <chrono>
#include <memory>
#include <optional>

// The opened entry, shared by every OVStore of the client (OVCore holds it) and its only writer:
// it keeps the decoded object in memory, so reads never parse; writes replace the object at once
// and then persist it in order.
// A backend that cannot be used (no credential store on the desktop, one that refuses or is
// locked, or one that does not answer within the limit) leaves the entry in memory only for the
// rest of the process: the session goes on, nothing is written anywhere else, and the user is told
// once. The next start tries the backend again.
class ProtectedEntry
{
public:
    ProtectedEntry(std::shared_ptr<SecretStore> backend, std::chrono::milliseconds answerLimit);

    QCoro::Task<void> open();
    bool isOpen() const { return m_open; }
    bool isMemoryOnly() const { return m_memoryOnly; }
    // The decoded object, empty while no entry exists or when the stored one is not a JSON object.
    const boost::json::object &object() const;
    // Sets the in-memory object synchronously and completes when it has been persisted (or kept in
    // memory once the backend failed).
    QCoro::Task<void> write(boost::json::object object);
    // Completes when the writes made so far have reached the backend (or were given up on after
    // the answer limit): a quit waits for it, so that a session stored just before is not lost.
    QCoro::Task<void> settle();

private:
    QCoro::Task<void> load();
    void hold(const QString &text);
    QCoro::Task<void> persist(std::shared_ptr<QCoro::Task<void>> previous, QString text);

    // Runs one step of the backend within the answer limit; any failure keeps the entry in
    // memory from then on.
    QCoro::Task<void> useBackend(QCoro::Task<void> step);
    void keepInMemoryOnly(const QString &why);

    std::shared_ptr<SecretStore> m_backend;
    std::chrono::milliseconds m_answerLimit;
    bool m_open = false;
    bool m_memoryOnly = false;
    SingleFlight m_opening;
    boost::json::object m_object;
    bool m_fromPreference = false;
    std::shared_ptr<QCoro::Task<void>> m_lastWrite;
};

class OVStore
{
public:
    static inline const QString entryKey = QStringLiteral("ov_store");

    OVStore() = default;
    // Opens the entry of OVCore::instance().
    QCoro::Task<void> init();

    // Absent for a missing key and for JSON null.
    std::optional<boost::json::value> get(const QString &key) const;
    // The same, typed; a stored value of another type is absent.
    std::optional<QString> getText(const QString &key) const;
    std::optional<qint64> getInteger(const QString &key) const;
    QCoro::Task<bool> set(QString key, boost::json::value value);
    QCoro::Task<bool> remove(QString key);
    // Removes the keys of `erase`, then sets those of `set`, in one write.
    QCoro::Task<bool> update(boost::json::object set, QStringList erase);
    QCoro::Task<bool> clear();

private:
    boost::json::object getStoreMap() const;
    QCoro::Task<bool> setStoreMap(boost::json::object object);
    const ProtectedEntry &prefs() const;

    std::shared_ptr<ProtectedEntry> m_prefs;
};
