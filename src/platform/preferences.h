#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

// Key-value preferences over QSettings.
class Preferences
{
public:
    static Preferences &instance();
    ~Preferences();

    std::optional<QString> getString(const QString &key) const;
    void setString(const QString &key, const QString &value);
    bool getBool(const QString &key, bool fallback = false) const;
    void setBool(const QString &key, bool value);
    bool contains(const QString &key) const;
    void remove(const QString &key);
    // Writes pending changes to disk now (QSettings otherwise does it soon and at exit).
    void sync();

    // Tests keep their preferences in an INI file at this path (e.g. inside a QTemporaryDir);
    // std::nullopt returns to the application's own store.
    void setStorePathForTesting(std::optional<QString> path);

private:
    Preferences();
    QSettings &store() const;

    std::optional<QString> m_storePath;
    mutable std::unique_ptr<QSettings> m_store;
};
