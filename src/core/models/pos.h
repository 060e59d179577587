#pragma once

#include <QString>

#include <optional>
#include <string_view>

// Part-of-speech code of a WordPos; each value is named like its JSON text.
enum class POS {
    ART,
    ADV,
    ADJ,
    ADP,
    CONJ,
    INTJ,
    NOUN,
    NUM,
    PART,
    PRON,
    PROPN,
    VERB,
    VERB_T,
    VERB_I,
    VERB_T_I,
    VERB_R,
    VERB_MODAL,
    POS_other,
};

class POSHelper
{
public:
    // Exact, case-sensitive match of the JSON text; anything else is POS_other.
    static POS fromPOSString(const std::optional<QString> &s);
    // The same, from UTF-8.
    static POS fromPOSString(std::string_view utf8);
    // "" for POS_other.
    static QString toJSONString(POS p);
    // The label in the current language.
    static QString translationString(POS p);
};
