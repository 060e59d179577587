/*
 * Adds two strict readers on top of JsonFields::present: a missing or null key gives none, and a
 * value of another kind raises through fail, naming the record and the key.
 */
#include "model_json.h"

namespace ModelJson {

std::optional<bool> optBool(const boost::json::object &o, std::string_view key, std::string_view record)
{
    const boost::json::value *v = present(o, key);
    if (!v)
        return std::nullopt;
    if (!v->is_bool())
        fail(record, key, "a boolean or null");
    return v->get_bool();
}

std::optional<QStringList> optTextList(const boost::json::object &o, std::string_view key,
                                       std::string_view record)
{
    const boost::json::value *v = present(o, key);
    if (!v)
        return std::nullopt;
    if (!v->is_array())
        fail(record, key, "an array of texts or null");
    QStringList out;
    // An empty array gives an empty list, not none.
    out.reserve(qsizetype(v->get_array().size()));
    for (const boost::json::value &element : v->get_array()) {
        // A single element that is not text fails the whole list, so no partial list is returned.
        if (!element.is_string())
            fail(record, key, "an array of texts or null");
        out.append(toQString(element.get_string()));
    }
    return out;
}

} // namespace ModelJson
