#pragma once

#include "json_writer.h"
#include "util/json_fields.h"

#include <QList>
#include <QString>
#include <boost/json.hpp>

#include <optional>
#include <string_view>

// Strict readers and plain writers shared by the JSON records of the dictionary.
// A missing key or null is "absent"; a value of any other unexpected type raises JsonFormatError.
namespace ModelJson {

// The shared field readers, under the names the records use.
using JsonFields::fail;
using JsonFields::optInt;
using JsonFields::optText;
using JsonFields::present;
using JsonFields::requireObject;
using JsonFields::requireText;
using JsonFields::textOrNull;
using JsonFields::toJsonString;
using JsonFields::toQString;

std::optional<bool> optBool(const boost::json::object &o, std::string_view key, std::string_view record);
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
