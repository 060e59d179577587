#include "preferences.h"

#include <QSettings>

Preferences &Preferences::instance()
{
    static Preferences preferences;
    return preferences;
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    QSettings s;
    if (!s.contains(key))
        return std::nullopt;
    return s.value(key).toString();
}

void Preferences::setString(const QString &key, const QString &value)
{
    QSettings().setValue(key, value);
}

bool Preferences::getBool(const QString &key, bool fallback) const
{
    return QSettings().value(key, fallback).toBool();
}

void Preferences::setBool(const QString &key, bool value)
{
    QSettings().setValue(key, value);
}

bool Preferences::contains(const QString &key) const
{
    return QSettings().contains(key);
}

void Preferences::remove(const QString &key)
{
    QSettings().remove(key);
}
