#pragma once
// Keeps the texts in memory. failWrites makes every write and removal fail, failReads every read;
// deferWrites completes writes on a later turn of the event loop, as a real store does.
#include "services/network/secret_store.h"

#include <map>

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
