/*
 * Wraps one static key/text table in a hash for lookup by key. findExactCatalog builds the catalog
 * for each of de, en and zh in its own function-local static on first request and returns the same
 * object afterwards.
 */
#include "i18n/message_lookup.h"

MessageLookup::MessageLookup(QString localeName, std::span<const MessageEntry> entries)
    : m_localeName(std::move(localeName))
{
    m_messages.reserve(static_cast<qsizetype>(entries.size()));
    for (const MessageEntry &e : entries) {
        // The tables are static data; the strings can point into them.
        const auto key = QString::fromRawData(reinterpret_cast<const QChar *>(e.key),
                                              static_cast<qsizetype>(std::char_traits<char16_t>::length(e.key)));
        const auto text = QString::fromRawData(reinterpret_cast<const QChar *>(e.text),
                                               static_cast<qsizetype>(std::char_traits<char16_t>::length(e.text)));
        // With a repeated key, insert replaces the earlier text, so the last entry in the table
        // wins.
        m_messages.insert(key, text);
    }
}

std::optional<QString> MessageLookup::lookupMessage(const QString &key) const
{
    const auto it = m_messages.constFind(key);
    if (it == m_messages.constEnd())
        return std::nullopt;
    return *it;
}

QStringList MessageLookup::keys() const
{
    // QHash gives the keys in no defined order.
    return m_messages.keys();
}

const MessageLookup *findExactCatalog(QStringView name)
{
    if (name == u"de") {
        // A function-local static is initialized once, thread-safely, on the first call that
        // reaches it.
        static const MessageLookup de(QStringLiteral("de"), builtInMessages(u"de"));
        return &de;
    }
    if (name == u"en") {
        static const MessageLookup en(QStringLiteral("en"), builtInMessages(u"en"));
        return &en;
    }
    if (name == u"zh") {
        static const MessageLookup zh(QStringLiteral("zh"), builtInMessages(u"zh"));
        return &zh;
    }
    return nullptr;
}
