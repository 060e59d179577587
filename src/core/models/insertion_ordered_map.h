#pragma once
// A map that remembers the order in which its keys were first inserted. Assigning to a present key
// replaces the value in place; the cache trims go by this order (oldest first).
#include "models/revision.h"

#include <QHash>

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace insertion_ordered_map_detail {

template<typename T>
struct IsOptional : std::false_type {};
template<typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The index's key: its hash lives here, so no qHash for a standard type is declared globally
// (where a later Qt may declare its own). A key that may be absent hashes as its value, or as none.
template<typename K>
struct IndexKey
{
    K key;
    friend bool operator==(const IndexKey &a, const IndexKey &b) { return a.key == b.key; }
    friend size_t qHash(const IndexKey &k, size_t seed = 0) noexcept
    {
        if constexpr (IsOptional<K>::value)
            return k.key ? qHash(*k.key, seed) : qHash(nullptr, seed);
        else
            return qHash(k.key, seed);
    }
};

} // namespace insertion_ordered_map_detail

// The index is a QHash, not a node-based map: a wordbook's page looks up thousands of entries
// at its opening, and a lookup there costs a third or less of one that follows nodes.
template<typename K, typename V>
class InsertionOrderedMap
{
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(const InsertionOrderedMap &) = default;
    InsertionOrderedMap(InsertionOrderedMap &&) noexcept = default;
    // Replacing the whole content is a change of this map, whatever the other's history.
    InsertionOrderedMap &operator=(const InsertionOrderedMap &other)
    {
        m_entries = other.m_entries;
        m_index = other.m_index;
        touch();
        return *this;
    }
    InsertionOrderedMap &operator=(InsertionOrderedMap &&other) noexcept
    {
        m_entries = std::move(other.m_entries);
        m_index = std::move(other.m_index);
        touch();
        return *this;
    }

    // The Revision number of the latest change to the keys or values.
    std::uint64_t revision() const { return m_revision; }

    std::size_t size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.empty(); }
    bool contains(const K &key) const { return m_index.contains(Key{key}); }

    // Null when the key is absent.
    const V *find(const K &key) const
    {
        const auto it = m_index.constFind(Key{key});
        return it == m_index.cend() ? nullptr : &m_entries[*it].second;
    }

    void insertOrAssign(const K &key, V value)
    {
        const auto [position, inserted] = slotOf(key);
        if (inserted)
            m_entries.emplace_back(key, std::move(value));
        else
            m_entries[position].second = std::move(value);
        touch();
    }

    // Adds the key only when it is absent; returns whether it did.
    bool insertIfAbsent(const K &key, V value)
    {
        const auto [position, inserted] = slotOf(key);
        if (inserted) {
            m_entries.emplace_back(key, std::move(value));
            touch();
        }
        return inserted;
    }

    // Drops the oldest `count` entries.
    void dropFirst(std::size_t count)
    {
        if (count >= m_entries.size()) {
            clear();
            return;
        }
        m_entries.erase(m_entries.begin(), m_entries.begin() + std::ptrdiff_t(count));
        reindex();
        touch();
    }

    // Keeps the oldest `count` entries and drops every later one.
    void keepFirst(std::size_t count)
    {
        if (count >= m_entries.size())
            return;
        m_entries.resize(count);
        reindex();
        touch();
    }

    void clear()
    {
        m_entries.clear();
        m_index.clear();
        touch();
    }

    void reserve(std::size_t count)
    {
        m_entries.reserve(count);
        m_index.reserve(count);
    }

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    const Entry &at(std::size_t position) const { return m_entries[position]; }

private:
    void touch() { m_revision = Revision::next(); }

    // The key's position, after giving it the next one when it is new (one lookup either way).
    std::pair<std::size_t, bool> slotOf(const K &key)
    {
        const auto before = m_index.size();
        std::size_t &slot = m_index[Key{key}];
        if (m_index.size() == before)
            return {slot, false};
        slot = m_entries.size();
        return {slot, true};
    }

    void reindex()
    {
        m_index.clear();
        m_index.reserve(m_entries.size());
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_index.insert(Key{m_entries[i].first}, i);
    }

    std::vector<Entry> m_entries;
    using Key = insertion_ordered_map_detail::IndexKey<K>;
    QHash<Key, std::size_t> m_index;
    std::uint64_t m_revision = Revision::next();
};
