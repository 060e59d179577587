/*
 * Writes one explanation either as a Boost.JSON object or straight into a JsonWriter, with the
 * same keys in the same order. An absent phrase or sentence list is written as null, and an empty
 * one as [].
 */
#include "word_expain_item.h"

#include "json_writer.h"
#include "model_json.h"

boost::json::object WordExpainItem::toJson() const
{
    boost::json::object out;
    out.emplace("cn", ModelJson::textOrNull(m_cn));
    out.emplace("phList", ModelJson::recordListOrNull(m_phList));
    out.emplace("sentList", ModelJson::recordListOrNull(m_sentList));
    return out;
}

void WordExpainItem::writeJson(JsonWriter &out) const
{
    out.beginObject();
    out.key("cn");
    out.string(m_cn);
    out.key("phList");
    // Each element is written by PhraseSent::writeJson.
    ModelJson::writeRecordList(out, m_phList);
    out.key("sentList");
    ModelJson::writeRecordList(out, m_sentList);
    out.endObject();
}
