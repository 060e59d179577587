/*
 * Keeps key-value preferences in one QSettings object that is opened on first use, either the
 * application's default store or an INI file chosen by tests. Every getter and setter goes through
 * store(), so the object is created on the first access and created again after the test path
 * changes.
 */
#include "preferences.h"

#include <QSettings>

Preferences &Preferences::instance()
{
    static Preferences preferences;
    return preferences;
}

Preferences::Preferences() = default;
Preferences::~Preferences() = default;

QSettings &Preferences::store() const
{
    // Made on first use: the organisation and application names are set by then.
    if (!m_store) {
        m_store = m_storePath ? std::make_unique<QSettings>(*m_storePath, QSettings::IniFormat)
                              : std::make_unique<QSettings>();
    }
    return *m_store;
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    const QVariant value = store().value(key);
    // A key that was never set gives an invalid QVariant, so the result is absent rather than an
    // empty text.
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void Preferences::setString(const QString &key, const QString &value)
{
    store().setValue(key, value);
}

bool Preferences::getBool(const QString &key, bool fallback) const
{
    return store().value(key, fallback).toBool();
}

void Preferences::setBool(const QString &key, bool value)
{
    store().setValue(key, value);
}

bool Preferences::contains(const QString &key) const
{
    return store().contains(key);
}

void Preferences::remove(const QString &key)
{
    store().remove(key);
}

void Preferences::sync()
{
    store().sync();
}

void Preferences::setStorePathForTesting(std::optional<QString> path)
{
    // Flushes the old store before dropping it, so writes made under the previous path are kept;
    // the next store() call opens the new one.
    if (m_store)
        m_store->sync();
    m_store.reset();
    m_storePath = std::move(path);
}
