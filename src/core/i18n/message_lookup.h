#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

// One key/text pair of a built-in catalog, as the generator writes it.
struct MessageEntry
{
    const char16_t *key;
    const char16_t *text;
};

// The literal table of the catalog "de", "en" or "zh"; empty for any other name.
std::span<const MessageEntry> builtInMessages(QStringView catalogName);

// The messages of one language.
class MessageLookup
{
public:
    MessageLookup(QString localeName, std::span<const MessageEntry> entries);

    const QString &localeName() const { return m_localeName; }
    std::optional<QString> lookupMessage(const QString &key) const;
    QStringList keys() const;

private:
    QString m_localeName;
    QHash<QString, QString> m_messages;
};

// The catalog for "de", "en" or "zh", built on first use and kept for the life of the process;
// nullptr for any other name.
const MessageLookup *findExactCatalog(QStringView name);
