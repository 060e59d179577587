// Entries of the result-row table; kept apart because moc misreads some raw string literals.
#include "cell_cases.h"

// Each row gives an entry as JSON and what its result row must show. In these rows the explanation
// is the first sense's "cn" text, and it is empty when the first part of speech has no eList.
// hasTag is false in only two rows: the entry with no parts of speech, and the noun with no
// gender.
QList<CellCase> cellCases()
{
    // The plural column tells a noun row with an empty plural (Obst, an empty QString) apart from
    // no noun row at all (std::nullopt). Chips follow distinct lexemes in order: the two fahren
    // senses share fahren__Verb and give one chip, and "a | b" in one sense gives only its first
    // lexeme.
    return {
        {"no parts of speech: headword only", R"({"w":"Ach","pl":[]})", false, QStringLiteral(""), std::nullopt, QStringList{}},
        {"noun with gender and plural", R"({"w":"Haus","plform":"Häuser","pl":[{"POS":"NOUN","gndr":"N","formLex":"Haus__Subs","eList":[{"cn":"房子"}]}]})", true, QStringLiteral("房子"), QStringLiteral("Häuser"), QStringList{}},
        {"noun without gender keeps its noun row", R"({"w":"Leute","plform":"Leute","pl":[{"POS":"NOUN","eList":[{"cn":"人们"}]}]})", false, QStringLiteral("人们"), QStringLiteral("Leute"), QStringList{}},
        {"empty plural still shows the noun row", R"({"w":"Obst","plform":"","pl":[{"POS":"NOUN","gndr":"N"}]})", true, QStringLiteral(""), QString(), QStringList{}},
        {"proper noun without plural: no noun row", R"({"w":"Berlin","pl":[{"POS":"PROPN","gndr":"N"}]})", true, QStringLiteral(""), std::nullopt, QStringList{}},
        {"plural of a verb entry is no noun row", R"({"w":"laufen","plform":"x","pl":[{"POS":"VERB_I","formLex":"laufen__Verb","eList":[{"cn":"跑"}]}]})", true, QStringLiteral("跑"), std::nullopt, QStringList{"laufen__Verb"}},
        {"two verb senses with one lexeme: one chip", R"({"w":"fahren","pl":[{"POS":"VERB_I","formLex":"fahren__Verb"},{"POS":"VERB_T","formLex":"fahren__Verb"}]})", true, QStringLiteral(""), std::nullopt, QStringList{"fahren__Verb"}},
        {"two lexemes in two senses: two chips", R"({"w":"umfahren","pl":[{"POS":"VERB_T","formLex":"umfahren__Verb_sepT"},{"POS":"VERB_T","formLex":"umfahren__Verb_sepF"}]})", true, QStringLiteral(""), std::nullopt, QStringList{"umfahren__Verb_sepT", "umfahren__Verb_sepF"}},
        {"several lexemes in one sense: the first only", R"({"w":"umfahren","pl":[{"POS":"VERB_T","formLex":"umfahren__Verb_sepT | umfahren__Verb_sepF"}]})", true, QStringLiteral(""), std::nullopt, QStringList{"umfahren__Verb_sepT"}},
        {"a noun's lexeme stays free for a later adjective", R"({"w":"Deutsch","pl":[{"POS":"NOUN","gndr":"N","formLex":"deutsch__Subs"},{"POS":"ADJ","formLex":"deutsch__Subs"}]})", true, QStringLiteral(""), std::nullopt, QStringList{"deutsch__Subs"}},
        {"no forms to show: no chip", R"({"w":"heute","pl":[{"POS":"ADV","formLex":"heute"}]})", true, QStringLiteral(""), std::nullopt, QStringList{}},
    };
}
// Each of the three senses has its own lexeme with a different suffix.
const char *const kThreeKindsJson =
    R"({"w":"x","pl":[{"POS":"VERB_T","formLex":"a__Verb"},{"POS":"ADJ","formLex":"b__Adj"},{"POS":"ADV","formLex":"c__Subs"}]})";
// One VERB_I sense with a lexeme and a cn text, plus an _id for tests that need one.
const char *const kGehenJson =
    R"({"w":"gehen","_id":"de0001","pl":[{"POS":"VERB_I","formLex":"gehen__Verb","eList":[{"cn":"走"}]}]})";
