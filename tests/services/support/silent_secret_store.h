#pragma once
// A protected store that never answers, as a keyring does whose unlock prompt nobody answers.
#include "services/network/secret_store.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

class SilentSecretStore : public SecretStore
{
public:
    // Answers reads with `entry` until `silentFromWrite`; from then on nothing answers.
    QCoro::Task<std::optional<QString>> read(QString) override
    {
        ++reads;
        if (!silentReads)
            co_return entry;
        co_await never();
        co_return std::nullopt;
    }
    QCoro::Task<void> write(QString, QString value) override
    {
        ++writes;
        co_await never();
        entry = std::move(value);
    }
    QCoro::Task<void> remove(QString) override
    {
        ++writes;
        co_await never();
    }

    bool silentReads = true;
    std::optional<QString> entry;
    int reads = 0;
    int writes = 0;

private:
    QCoro::Task<void> never() { co_await qCoro(&m_never, &QTimer::timeout); }
    QTimer m_never; // never started
};
