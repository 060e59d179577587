#pragma once
// Reading a word cache file as it streams in: the file's keys and lists here, each entry's own
// events to the entry reader, so no document of the whole file is built.
#include "util/json_format_error.h"
#include "models/word_json_reader.h"
#include "util/json_text.h"

#include <QList>
#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/error.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// How a cache file holds its entries under its keys: each key one entry, or each key a list.
enum class CacheLayout { Entries, Lists };

namespace CacheFileRefusal {

[[noreturn]] inline void topLevel()
{
    throw JsonFormatError("cache file: the top level is not an object");
}

[[noreturn]] inline void entry()
{
    throw JsonFormatError("cache file: an entry is not an object");
}

[[noreturn]] inline void list()
{
    throw JsonFormatError("cache file: a result list is not an array");
}

} // namespace CacheFileRefusal

// The events of a whole cache file, from Boost.JSON's streaming parser: keys and list structure
// here, each entry's own events to the entry reader. Throws as the reader does.
template<typename Map, CacheLayout layout>
class CacheFileHandler
{
public:
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();

    Map map;

    bool on_document_begin(boost::json::error_code &) { return true; }
    bool on_document_end(boost::json::error_code &) { return true; }

    bool on_object_begin(boost::json::error_code &)
    {
        if (m_inEntry) {
            m_entry.beginObject();
        } else if (m_depth == 0) {
            ++m_depth;
        } else if (layout == CacheLayout::Entries || m_depth == 2) {
            m_inEntry = true;
            m_entry.beginObject();
        } else {
            CacheFileRefusal::list();
        }
        return true;
    }

    bool on_object_end(std::size_t size, boost::json::error_code &)
    {
        if (!m_inEntry) {
            --m_depth;
            return true;
        }
        m_entry.endObject(size);
        if (m_entry.done()) {
            m_inEntry = false;
            if constexpr (layout == CacheLayout::Entries)
                map.insertOrAssign(m_key, m_entry.takeWord());
            else
                m_list.append(m_entry.takeWord());
        }
        return true;
    }

    bool on_array_begin(boost::json::error_code &)
    {
        if (m_inEntry)
            m_entry.beginArray();
        else if (m_depth == 0)
            CacheFileRefusal::topLevel();
        else if (layout == CacheLayout::Entries || m_depth == 2)
            CacheFileRefusal::entry();
        else
            ++m_depth;
        return true;
    }

    bool on_array_end(std::size_t size, boost::json::error_code &)
    {
        if (m_inEntry) {
            m_entry.endArray(size);
            return true;
        }
        if constexpr (layout == CacheLayout::Lists)
            map.insertOrAssign(m_key, std::exchange(m_list, {}));
        --m_depth;
        return true;
    }

    bool on_key_part(boost::json::string_view s, std::size_t, boost::json::error_code &)
    {
        m_parts.append(s.data(), s.size());
        return true;
    }

    bool on_key(boost::json::string_view s, std::size_t, boost::json::error_code &)
    {
        const std::string_view text = whole(s);
        if (m_inEntry)
            m_entry.key(text);
        else
            m_key = QString::fromUtf8(text.data(), qsizetype(text.size()));
        m_parts.clear();
        return true;
    }

    bool on_string_part(boost::json::string_view s, std::size_t, boost::json::error_code &)
    {
        m_parts.append(s.data(), s.size());
        return true;
    }

    bool on_string(boost::json::string_view s, std::size_t, boost::json::error_code &)
    {
        scalar();
        m_entry.string(whole(s));
        m_parts.clear();
        return true;
    }

    bool on_number_part(boost::json::string_view s, boost::json::error_code &)
    {
        m_number.append(s.data(), s.size());
        return true;
    }

    bool on_int64(std::int64_t i, boost::json::string_view, boost::json::error_code &)
    {
        m_number.clear();
        scalar();
        m_entry.int64(i);
        return true;
    }

    bool on_uint64(std::uint64_t u, boost::json::string_view, boost::json::error_code &)
    {
        m_number.clear();
        scalar();
        m_entry.uint64(u);
        return true;
    }

    bool on_double(double d, boost::json::string_view s, boost::json::error_code &ec)
    {
        scalar();
        // Read from the text: the parser's own double can be off in the last digit.
        m_number.append(s.data(), s.size());
        const std::optional<double> exact = JsonText::exactDouble(m_number, d);
        m_number.clear();
        if (!exact) {
            ec = boost::json::error::syntax;
            return false;
        }
        m_entry.number(*exact);
        return true;
    }

    bool on_bool(bool b, boost::json::error_code &)
    {
        scalar();
        m_entry.boolean(b);
        return true;
    }

    bool on_null(boost::json::error_code &)
    {
        scalar();
        m_entry.null();
        return true;
    }

    bool on_comment_part(boost::json::string_view, boost::json::error_code &) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code &) { return true; }

private:
    // A text that came in parts is whole only with its last part.
    std::string_view whole(boost::json::string_view last)
    {
        if (m_parts.empty())
            return std::string_view(last.data(), last.size());
        m_parts.append(last.data(), last.size());
        return m_parts;
    }

    // A plain value outside an entry stands where an entry, a list or the top level should be.
    void scalar() const
    {
        if (m_inEntry)
            return;
        if (m_depth == 0)
            CacheFileRefusal::topLevel();
        if (layout == CacheLayout::Lists && m_depth == 1)
            CacheFileRefusal::list();
        CacheFileRefusal::entry();
    }

    WordJsonReader m_entry;
    bool m_inEntry = false;
    std::size_t m_depth = 0; // containers open outside the entries
    typename Map::Entry::first_type m_key;
    QList<WordPtr> m_list;
    std::string m_parts;
    std::string m_number;
};

