/*
 * Writes a German text and its translation either as a Boost.JSON object or straight into a
 * JsonWriter.
 */
#include "phrase_sent.h"

#include "json_writer.h"
#include "model_json.h"

boost::json::object PhraseSent::toJson() const
{
    boost::json::object out;
    out.emplace("cn", ModelJson::textOrNull(m_cn));
    out.emplace("de", ModelJson::textOrNull(m_de));
    return out;
}

void PhraseSent::writeJson(JsonWriter &out) const
{
    // The keys follow toJson's order, "cn" and then "de", so that both give the same text.
    out.beginObject();
    out.key("cn");
    out.string(m_cn);
    out.key("de");
    out.string(m_de);
    out.endObject();
}
