#include "services/network/ov_store.h"

#include "platform/preferences.h"
#include "services/network/ov_core.h"
#include "services/network/service_errors.h"
#include "services/ov_service.h"
#include "util/json_fields.h"
#include "util/time_limit.h"

#include <QtDebug>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace {

// A stored value of the wrong type cannot be read: it counts as absent, so the session goes on
// with what can still be read (a refresh, or a new anonymous sign-in) instead of failing for ever.
template<typename Read>
auto readStored(const QString &key, Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const JsonFormatError &e) {
        qWarning().noquote() << "Ignored the stored" << key << "-" << e.what();
        return std::nullopt;
    }
}

// Its own frame holds the backend and the result: the read may end after its reader gave up.
QCoro::Task<void> readInto(std::shared_ptr<SecretStore> backend, std::shared_ptr<std::optional<QString>> out)
{
    *out = co_await backend->read(OVStore::entryKey);
}

QCoro::Task<void> writeText(std::shared_ptr<SecretStore> backend, QString text)
{
    co_await backend->write(OVStore::entryKey, std::move(text));
}

} // namespace

ProtectedEntry::ProtectedEntry(std::shared_ptr<SecretStore> backend, std::chrono::milliseconds answerLimit)
    : m_backend(std::move(backend)), m_answerLimit(answerLimit)
{
}

void ProtectedEntry::keepInMemoryOnly(const QString &why)
{
    if (m_memoryOnly)
        return;
    m_memoryOnly = true;
    qWarning().noquote() << "The protected store cannot be used (" + why + "); the session is kept in memory only";
    OVService::showStoreUnavailableMessage();
}

QCoro::Task<void> ProtectedEntry::useBackend(QCoro::Task<void> step)
{
    // No store at all, one that refuses or is locked, one that never answers: the session goes on
    // in memory either way.
    try {
        if (!co_await endsWithin(std::move(step), m_answerLimit))
            keepInMemoryOnly(QStringLiteral("no answer within %1 ms").arg(m_answerLimit.count()));
    } catch (const std::exception &e) {
        keepInMemoryOnly(QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> ProtectedEntry::open()
{
    if (m_open)
        co_return;
    // Concurrent openers share one read of the backend.
    co_await m_opening.run([this] { return load(); });
}

QCoro::Task<void> ProtectedEntry::load()
{
    auto stored = std::make_shared<std::optional<QString>>();
    co_await useBackend(readInto(m_backend, stored));
    // A read that ends after the limit is not waited for: what it brings is not taken.
    if (*stored && !m_memoryOnly) {
        hold(**stored);
    } else if (const auto legacy = Preferences::instance().getString(OVStore::entryKey)) {
        // Written by an earlier version into the plain preferences; moved by the next write.
        hold(*legacy);
        m_fromPreference = true;
    }
    m_open = true;
}

void ProtectedEntry::hold(const QString &text)
{
    boost::system::error_code ec;
    auto value = boost::json::parse(text.toStdString(), ec);
    if (ec || !value.is_object()) {
        // Nothing of it can be trusted: the session starts afresh, and the next write replaces it.
        qWarning("The stored session is not a JSON object; it is dropped");
        return;
    }
    m_object = std::move(value.as_object());
}

const boost::json::object &ProtectedEntry::object() const
{
    return m_object;
}

QCoro::Task<void> ProtectedEntry::write(boost::json::object object)
{
    m_object = std::move(object);
    const QString text = QString::fromStdString(boost::json::serialize(m_object));
    auto task = std::make_shared<QCoro::Task<void>>(persist(m_lastWrite, text));
    m_lastWrite = task;
    co_await *task;
    if (m_lastWrite == task)
        m_lastWrite.reset();
}

QCoro::Task<void> ProtectedEntry::settle()
{
    // Each write is bounded by the answer limit; one made while waiting is waited for too.
    while (std::shared_ptr<QCoro::Task<void>> last = m_lastWrite) {
        if (last->isReady())
            break;
        co_await *last;
    }
}

QCoro::Task<void> ProtectedEntry::persist(std::shared_ptr<QCoro::Task<void>> previous, QString text)
{
    // Writes reach the backend in the order they were made, so an older copy never lands last.
    if (previous && !previous->isReady())
        co_await *previous;
    if (m_memoryOnly)
        co_return;
    co_await useBackend(writeText(m_backend, text));
    if (m_memoryOnly)
        co_return;
    if (m_fromPreference) {
        Preferences::instance().remove(OVStore::entryKey);
        m_fromPreference = false;
    }
}

QCoro::Task<void> OVStore::init()
{
    auto entry = OVCore::instance().protectedEntry();
    co_await entry->open();
    m_prefs = std::move(entry);
}

const ProtectedEntry &OVStore::prefs() const
{
    if (!m_prefs || !m_prefs->isOpen())
        throw StoreError(QStringLiteral("store used before it was opened"));
    return *m_prefs;
}

boost::json::object OVStore::getStoreMap() const
{
    return prefs().object();
}

QCoro::Task<bool> OVStore::setStoreMap(boost::json::object object)
{
    prefs();
    co_await m_prefs->write(std::move(object));
    co_return true;
}

std::optional<boost::json::value> OVStore::get(const QString &key) const
{
    const auto *value = prefs().object().if_contains(key.toStdString());
    if (!value || value->is_null())
        return std::nullopt;
    return *value;
}

std::optional<QString> OVStore::getText(const QString &key) const
{
    const std::string name = key.toStdString();
    return readStored(key, [&] { return JsonFields::optText(prefs().object(), name, "ov_store"); });
}

std::optional<qint64> OVStore::getInteger(const QString &key) const
{
    const std::string name = key.toStdString();
    return readStored(key, [&] { return JsonFields::optInt(prefs().object(), name, "ov_store"); });
}

QCoro::Task<bool> OVStore::set(QString key, boost::json::value value)
{
    auto object = getStoreMap();
    object[key.toStdString()] = std::move(value);
    co_return co_await setStoreMap(std::move(object));
}

QCoro::Task<bool> OVStore::remove(QString key)
{
    auto object = getStoreMap();
    object.erase(key.toStdString());
    co_return co_await setStoreMap(std::move(object));
}

QCoro::Task<bool> OVStore::update(boost::json::object set, QStringList erase)
{
    auto object = getStoreMap();
    for (const QString &key : erase)
        object.erase(key.toStdString());
    for (auto &member : set)
        object[member.key()] = std::move(member.value());
    co_return co_await setStoreMap(std::move(object));
}

QCoro::Task<bool> OVStore::clear()
{
    getStoreMap();
    co_return co_await setStoreMap({});
}
