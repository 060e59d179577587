#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Key-value preferences over QSettings.
class Preferences
{
public:
    static Preferences &instance();

    std::optional<QString> getString(const QString &key) const;
    void setString(const QString &key, const QString &value);
    bool getBool(const QString &key, bool fallback = false) const;
    void setBool(const QString &key, bool value);
    bool contains(const QString &key) const;
    void remove(const QString &key);
};
