#pragma once
// The platform's store for user secrets, one text per key. Reads give absent for a missing key;
// every other problem is a StoreError.
#include <QCoro/QCoroTask>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};

// The operating system's credential store through QtKeychain.
class KeychainSecretStore : public SecretStore
{
public:
    explicit KeychainSecretStore(QString service);
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QString m_service;
};

// Keeps the texts in memory, for tests. failWrites makes every write and removal fail, failReads
// every read; deferWrites completes writes on a later turn of the event loop, as a real store
// does.
class MemorySecretStore : public SecretStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    std::map<QString, QString> values;
    bool failWrites = false;
    bool failReads = false;
    bool deferWrites = false;
    int writeCount = 0;
    int readCount = 0;
};
