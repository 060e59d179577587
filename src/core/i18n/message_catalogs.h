#pragma once

#include <QHash>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

class MessageLookup;

// The registry of catalogs by locale name, the current default locale and the lookup of one
// message with its English default. The program's texts come from the one instance(); lives on
// the UI thread.
class MessageCatalogs
{
public:
    using Finder = std::function<const MessageLookup *(const QString &localeName)>;

    MessageCatalogs() = default;

    static MessageCatalogs &instance();

    // "de-ch" -> "de_CH", "zh_hk" -> "zh_HK"; a region of four letters or more keeps its case;
    // names shorter than five characters, or without a two-letter language, are left alone.
    static QString canonicalizedLocale(const QString &name);

    // The first of: the name, its canonical form, its first two letters in lower case, that
    // `isKnown` accepts; empty when none does.
    static QString findLocaleName(const QString &name, const std::function<bool(const QString &)> &isKnown);

    // Empty until set.
    QString defaultLocale() const { return m_defaultLocale; }
    void setDefaultLocale(const QString &name);

    bool isRegistered(const QString &name) const { return m_catalogs.contains(name); }
    // Asks `finder` for the catalog of the canonical form of `name` and keeps it under both names.
    void addLocale(const QString &name, const Finder &finder);

    // The text of `key` in the catalog of the default locale ("en_US" when none was ever set), or
    // `defaultText` when there is no such catalog or it lacks the key.
    QString lookup(const QString &key, const QString &defaultText);

private:
    const MessageLookup *catalogFor(const QString &localeName);

    QHash<QString, const MessageLookup *> m_catalogs;
    QString m_defaultLocale;
    // The last locale asked for and what it gave: most lookups repeat the same locale.
    QString m_lastLocale;
    const MessageLookup *m_lastCatalog = nullptr;
    bool m_hasLast = false;
};

// Registers the built-in catalog that matches `localeName` (tried as given, canonical, then by its
// first two letters) in `catalogs`. Completes with false, registering nothing, when none of "de",
// "en", "zh" matches.
QCoro::Task<bool> initializeMessages(QString localeName, MessageCatalogs &catalogs = MessageCatalogs::instance());
