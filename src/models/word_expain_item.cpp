/*
 * Reads and writes one explanation of a word: its cn text and optional phrase and sentence lists,
 * with each absent field written as null.
 */
#include "word_expain_item.h"

#include "json_writer.h"
#include "model_json.h"

WordExpainItem WordExpainItem::fromJSON(const boost::json::object &json)
{
    constexpr std::string_view record = "WordExpainItem";
    WordExpainItem item;
    item.m_cn = ModelJson::optText(json, "cn", record);
    item.m_phList = ModelJson::optRecordList<PhraseSent>(json, "phList", record);
    item.m_sentList = ModelJson::optRecordList<PhraseSent>(json, "sentList", record);
    return item;
}

boost::json::object WordExpainItem::toJson() const
{
    boost::json::object out;
    out.emplace("cn", ModelJson::textOrNull(m_cn));
    out.emplace("phList", ModelJson::recordListOrNull(m_phList));
    out.emplace("sentList", ModelJson::recordListOrNull(m_sentList));
    return out;
}

// Keys go out in the same order as in toJson, so both writers produce the same document.
void WordExpainItem::writeJson(JsonWriter &out) const
{
    out.beginObject();
    out.key("cn");
    out.string(m_cn);
    out.key("phList");
    ModelJson::writeRecordList(out, m_phList);
    out.key("sentList");
    ModelJson::writeRecordList(out, m_sentList);
    out.endObject();
}
