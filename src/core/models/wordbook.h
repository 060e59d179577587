#pragma once

#include "wordbook_word.h"

#include "models/insertion_ordered_map.h"

#include <QHashFunctions>
#include <QList>
#include <QMetaType>
#include <QString>
#include <boost/json/value.hpp>

#include <cstddef>
#include <memory>
#include <optional>

// One of the user's vocabulary lists as the service sends it. Immutable after reading (only the
// entries' words are attached later); copies share the same entries.
class Wordbook
{
public:
    using WordMap = InsertionOrderedMap<QString, WordbookWordPtr>;

    // An empty record without id, for containers and QVariant; screens only show read ones.
    Wordbook();

    // Reads "_id", "name", "createdAt", "updatedAt", "wordMap"; throws JsonFormatError.
    static Wordbook fromJson(const boost::json::value &json);
    // The replies of the wordbook actions: data "wordbook", or the list under data "wordbooks".
    static Wordbook fromReply(const boost::json::value &data);
    static QList<Wordbook> listFromReply(const boost::json::value &data);

    const QString &id() const { return d->id; }
    // None for the default wordbook.
    const std::optional<QString> &name() const { return d->name; }
    const IsoTime::Instant &createdAt() const { return d->createdAt; }
    const IsoTime::Instant &updatedAt() const { return d->updatedAt; }
    // Entry id to entry, in the order of the JSON object.
    const WordMap &wordMap() const { return d->wordMap; }
    int wordCount() const { return int(d->wordMap.size()); }

    // Same id and times, and the same entry objects under the same keys; the name does not count.
    bool operator==(const Wordbook &other) const;
    std::size_t hash() const;

private:
    struct Data
    {
        QString id;
        std::optional<QString> name;
        IsoTime::Instant createdAt;
        IsoTime::Instant updatedAt;
        WordMap wordMap;
    };
    std::shared_ptr<const Data> d;
};

inline size_t qHash(const Wordbook &wordbook, size_t seed = 0)
{
    return qHash(wordbook.hash(), seed);
}

template<>
struct std::hash<Wordbook>
{
    std::size_t operator()(const Wordbook &wordbook) const { return wordbook.hash(); }
};

Q_DECLARE_METATYPE(Wordbook)
