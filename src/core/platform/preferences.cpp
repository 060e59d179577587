#include "preferences.h"

#include "app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
std::unique_ptr<Preferences> &installed()
{
    static auto preferences = std::make_unique<Preferences>();
    return preferences;
}
} // namespace

Preferences::Preferences() = default;
Preferences::Preferences(QString iniPath) : m_storePath(std::move(iniPath)) {}
Preferences::~Preferences() = default;

Preferences &Preferences::instance()
{
    return *installed();
}

void Preferences::install(std::unique_ptr<Preferences> preferences)
{
    installed() = preferences ? std::move(preferences) : std::make_unique<Preferences>();
}

QSettings &Preferences::store() const
{
    // Made on first use: the organisation and application names are set by then.
    if (!m_store) {
        m_store = m_storePath ? std::make_unique<QSettings>(*m_storePath, QSettings::IniFormat)
                              : std::make_unique<QSettings>();
        // The file holds the cached user record with its e-mail address: the user's alone, like
        // the caches. The folder of the application's own store is ours to close too; the folder
        // of a given file may be anyone's.
        const QString file = m_store->fileName();
        const QString folder = QFileInfo(file).absolutePath();
        if (m_storePath ? QDir().mkpath(folder) : !ensureOwnerOnlyDir(folder).isEmpty())
            ensureOwnerOnlyFile(file);
    }
    return *m_store;
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    const QVariant value = store().value(key);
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
