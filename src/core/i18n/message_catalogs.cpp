/*
 * Maps locale names to catalogs, falling back from the name as given, to its canonical form, to
 * its two-letter language. initializeMessages registers the matching built-in catalog through
 * findCatalog and findExactCatalog. lookup then resolves the default locale to a catalog through a
 * one-entry cache and returns the key's text or the given default. addLocale clears that cache so
 * that earlier misses are tried again.
 */
#include "i18n/message_catalogs.h"

#include "i18n/message_lookup.h"

namespace {

bool isBuiltInCatalog(const QString &name)
{
    return name == u"de" || name == u"en" || name == u"zh";
}

const MessageLookup *findCatalog(const QString &localeName)
{
    // Used as the Finder for addLocale. A name that resolves to no built-in catalog gives nullptr,
    // and addLocale then registers nothing.
    const QString name = MessageCatalogs::findLocaleName(localeName, isBuiltInCatalog);
    return name.isEmpty() ? nullptr : findExactCatalog(name);
}

} // namespace

MessageCatalogs &MessageCatalogs::instance()
{
    static MessageCatalogs catalogs;
    return catalogs;
}

QString MessageCatalogs::canonicalizedLocale(const QString &name)
{
    // "de-ch" has length 5 and a '-' at index 2, so its region "ch" becomes "CH", giving "de_CH".
    // "zh-Hant" keeps "Hant" and gives "zh_Hant". "eng-US" has 'g' at index 2 and stays unchanged.
    if (name.size() < 5)
        return name;
    if (name[2] != u'-' && name[2] != u'_')
        return name;
    QString region = name.mid(3);
    if (region.size() < 4)
        region = region.toUpper();
    return name.left(2) + u'_' + region;
}

QString MessageCatalogs::findLocaleName(const QString &name, const std::function<bool(const QString &)> &isKnown)
{
    if (isKnown(name))
        return name;
    const QString canonical = canonicalizedLocale(name);
    if (isKnown(canonical))
        return canonical;
    // "DE_AT" gives "de" here. A three-letter code such as "zho" is also cut to "zh".
    const QString language = name.left(2).toLower();
    if (isKnown(language))
        return language;
    return {};
}

void MessageCatalogs::setDefaultLocale(const QString &name)
{
    m_defaultLocale = name;
}

void MessageCatalogs::addLocale(const QString &name, const Finder &finder)
{
    const QString canonical = canonicalizedLocale(name);
    const MessageLookup *catalog = finder(canonical);
    if (!catalog)
        return;
    // Storing the catalog under both keys lets isRegistered and the first findLocaleName test hit
    // for either spelling.
    m_catalogs.insert(name, catalog);
    m_catalogs.insert(canonical, catalog);
    // A name that found nothing before may find this catalog now.
    m_hasLast = false;
}

const MessageLookup *MessageCatalogs::catalogFor(const QString &localeName)
{
    // Only one entry is kept. A miss is cached as nullptr too, until addLocale clears the flag.
    if (m_hasLast && m_lastLocale == localeName)
        return m_lastCatalog;
    const QString name = findLocaleName(localeName, [this](const QString &n) { return m_catalogs.contains(n); });
    m_lastLocale = localeName;
    m_lastCatalog = name.isEmpty() ? nullptr : m_catalogs.value(name);
    m_hasLast = true;
    return m_lastCatalog;
}

QString MessageCatalogs::lookup(const QString &key, const QString &defaultText)
{
    // The fallback is stored, not just used. "en_US" then resolves through its canonical form, and
    // finally through "en" if only that is registered.
    if (m_defaultLocale.isEmpty())
        m_defaultLocale = QStringLiteral("en_US");
    const MessageLookup *catalog = catalogFor(m_defaultLocale);
    if (!catalog)
        return defaultText;
    return catalog->lookupMessage(key).value_or(defaultText);
}

// The name is taken by value because a coroutine keeps its parameters in its frame, where a
// reference could outlive its target.
QCoro::Task<bool> initializeMessages(QString localeName, MessageCatalogs &catalogs)
{
    const QString name = MessageCatalogs::findLocaleName(localeName, isBuiltInCatalog);
    if (name.isEmpty())
        co_return false;
    // The built-in catalogs need no loading: they are part of the program.
    if (!catalogs.isRegistered(name))
        catalogs.addLocale(name, findCatalog);
    co_return true;
}
