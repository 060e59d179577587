/*
 * Reads, writes and removes one text per key in the operating system's credential store through
 * QtKeychain jobs under one service name. Each method creates a job, lets runJob start it and
 * await its finished signal, then turns the job's error into absent, success or a StoreError.
 */
#include "services/network/secret_store.h"

#include "services/network/service_errors.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace {

// The job is deleted through the event loop rather than at once, when JobPtr goes out of scope at
// the end of the coroutine.
struct JobDeleter
{
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};
using JobPtr = std::unique_ptr<QKeychain::Job, JobDeleter>;

QCoro::Task<void> runJob(QKeychain::Job *job)
{
    // Auto-delete is off so the job outlives its finished signal and its error and data can still
    // be read; JobPtr owns it instead.
    job->setAutoDelete(false);
    // Never fall back to a plain-text file when no credential store answers.
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key)
{
    JobPtr job(new QKeychain::ReadPasswordJob(m_service));
    auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(job.get());
    readJob->setKey(key);
    co_await runJob(readJob);
    // A missing entry is not a failure for a read: it gives absent, which ProtectedEntry takes as
    // no stored session.
    if (readJob->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (readJob->error() != QKeychain::NoError)
        throw StoreError(QStringLiteral("protected store read failed: ") + readJob->errorString());
    co_return readJob->textData();
}

QCoro::Task<void> KeychainSecretStore::write(QString key, QString value)
{
    JobPtr job(new QKeychain::WritePasswordJob(m_service));
    auto *writeJob = static_cast<QKeychain::WritePasswordJob *>(job.get());
    writeJob->setKey(key);
    writeJob->setTextData(value);
    co_await runJob(writeJob);
    if (writeJob->error() != QKeychain::NoError)
        throw StoreError(QStringLiteral("protected store write failed: ") + writeJob->errorString());
}

QCoro::Task<void> KeychainSecretStore::remove(QString key)
{
    JobPtr job(new QKeychain::DeletePasswordJob(m_service));
    auto *deleteJob = static_cast<QKeychain::DeletePasswordJob *>(job.get());
    deleteJob->setKey(key);
    co_await runJob(deleteJob);
    // Removing an entry that does not exist counts as success, so a remove can be repeated.
    if (deleteJob->error() != QKeychain::NoError && deleteJob->error() != QKeychain::EntryNotFound)
        throw StoreError(QStringLiteral("protected store removal failed: ") + deleteJob->errorString());
}
