#pragma once

#include "json_format_error.h"
#include "json_writer.h"

#include <QList>
#include <QString>
#include <boost/json.hpp>

#include <optional>
#include <string_view>

// Strict readers and plain writers shared by the JSON records of the dictionary.
// A missing key or null is "absent"; a value of any other unexpected type raises JsonFormatError.
namespace ModelJson {

[[noreturn]] void fail(std::string_view record, std::string_view key, std::string_view expected);

QString toQString(const boost::json::string &s);
boost::json::string toJsonString(const QString &s);
boost::json::value textOrNull(const std::optional<QString> &s);

const boost::json::object &requireObject(const boost::json::value &v, std::string_view record);

// The value under key, or nullptr when the key is missing or null.
const boost::json::value *present(const boost::json::object &o, std::string_view key);

QString requireText(const boost::json::object &o, std::string_view key, std::string_view record);
std::optional<QString> optText(const boost::json::object &o, std::string_view key, std::string_view record);
std::optional<bool> optBool(const boost::json::object &o, std::string_view key, std::string_view record);
std::optional<qint64> optInt(const boost::json::object &o, std::string_view key, std::string_view record);
std::optional<QStringList> optTextList(const boost::json::object &o, std::string_view key,
                                       std::string_view record);

template<typename T>
boost::json::value recordListOrNull(const std::optional<QList<T>> &list)
{
    if (!list)
        return nullptr;
    boost::json::array out;
    out.reserve(std::size_t(list->size()));
    for (const T &item : *list)
        out.emplace_back(item.toJson());
    return out;
}

template<typename T>
void writeRecordList(JsonWriter &out, const std::optional<QList<T>> &list)
{
    if (!list) {
        out.null();
        return;
    }
    out.beginArray();
    for (const T &item : *list)
        item.writeJson(out);
    out.endArray();
}

} // namespace ModelJson
