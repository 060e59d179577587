#include "services/network/ov_store.h"

#include "platform/preferences.h"
#include "services/network/ov_core.h"
#include "services/network/service_errors.h"
#include "services/ov_service.h"
#include "util/json_fields.h"
#include "util/time_limit.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace {

// A stored value of the wrong type is a fault of the store, not of a reply: it ends the session
// instead of being tried again.
template<typename Read>
auto readStored(Read read)
{
    try {
        return read();
    } catch (const JsonFormatError &e) {
        throw StoreError(QString::fromUtf8(e.what()));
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

void ProtectedEntry::keepInMemoryOnly()
{
    if (m_memoryOnly)
        return;
    m_memoryOnly = true;
    qWarning("The protected store did not answer within %lld ms; the session is kept in memory only",
             static_cast<long long>(m_answerLimit.count()));
    OVService::showStoreUnavailableMessage();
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
    if (!co_await endsWithin(readInto(m_backend, stored), m_answerLimit))
        keepInMemoryOnly();
    if (*stored) {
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
    m_malformed = ec || !value.is_object();
    if (m_malformed)
        return;
    m_object = std::move(value.as_object());
    m_persisted = m_object;
}

const boost::json::object &ProtectedEntry::object() const
{
    if (m_malformed)
        throw StoreError(QStringLiteral("stored \"ov_store\" is not a JSON object"));
    return m_object;
}

QCoro::Task<void> ProtectedEntry::write(boost::json::object object)
{
    m_object = std::move(object);
    const quint64 serial = ++m_writeSerial;
    const QString text = QString::fromStdString(boost::json::serialize(m_object));
    auto task = std::make_shared<QCoro::Task<void>>(persist(m_lastWrite, text, m_object));
    m_lastWrite = task;
    std::exception_ptr failure;
    try {
        co_await *task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (m_lastWrite == task)
        m_lastWrite.reset();
    if (failure) {
        if (serial == m_writeSerial)
            m_object = m_persisted;
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> ProtectedEntry::persist(std::shared_ptr<QCoro::Task<void>> previous, QString text,
                                          boost::json::object object)
{
    // Writes reach the backend in the order they were made, so an older copy never lands last.
    if (previous && !previous->isReady()) {
        try {
            co_await *previous;
        } catch (...) {
        }
    }
    // Kept in memory, the object counts as written: a later failure falls back to it.
    const bool written = m_memoryOnly || co_await endsWithin(writeText(m_backend, text), m_answerLimit);
    m_persisted = std::move(object);
    if (!written)
        keepInMemoryOnly();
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
    return readStored([&] { return JsonFields::optText(prefs().object(), name, "ov_store"); });
}

std::optional<qint64> OVStore::getInteger(const QString &key) const
{
    const std::string name = key.toStdString();
    return readStored([&] { return JsonFields::optInt(prefs().object(), name, "ov_store"); });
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
