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
    // The application's own store (the platform's per-user settings).
    Preferences();
    // An INI file at this path.
    explicit Preferences(QString iniPath);
    ~Preferences();

    // The installed preferences; the application's own store until others are installed.
    static Preferences &instance();
    // nullptr: the application's own store.
    static void install(std::unique_ptr<Preferences> preferences);

    std::optional<QString> getString(const QString &key) const;
    void setString(const QString &key, const QString &value);
    bool getBool(const QString &key, bool fallback = false) const;
    void setBool(const QString &key, bool value);
    bool contains(const QString &key) const;
    void remove(const QString &key);
    // Writes pending changes to disk now (QSettings otherwise does it soon and at exit).
    void sync();

private:
    QSettings &store() const;

    std::optional<QString> m_storePath;
    mutable std::unique_ptr<QSettings> m_store;
};
