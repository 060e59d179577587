/*
 * Maps each part-of-speech code to its JSON text and to a function giving its label in the current
 * language. A single table serves every direction: parsing scans it by text, while writing and
 * labelling scan it by value.
 */
#include "pos.h"

#include "i18n/s.h"

#include <array>

namespace {

struct PosEntry
{
    POS pos;
    const char16_t *json;
    QString (*label)();
};

// Entries follow the enum's order with POS_other last; entryOf's fallback depends on POS_other
// staying last.
const std::array<PosEntry, 18> &entries()
{
    // Built once, on the first call. The labels are functions, so each call reads S::current() at
    // that moment rather than keeping a text fixed when the table was built.
    static const std::array<PosEntry, 18> table{{
        {POS::ART, u"ART", [] { return S::current().ART(); }},
        {POS::ADV, u"ADV", [] { return S::current().ADV(); }},
        {POS::ADJ, u"ADJ", [] { return S::current().ADJ(); }},
        {POS::ADP, u"ADP", [] { return S::current().ADP(); }},
        {POS::CONJ, u"CONJ", [] { return S::current().CONJ(); }},
        {POS::INTJ, u"INTJ", [] { return S::current().INTJ(); }},
        {POS::NOUN, u"NOUN", [] { return S::current().NOUN(); }},
        {POS::NUM, u"NUM", [] { return S::current().NUM(); }},
        {POS::PART, u"PART", [] { return S::current().PART(); }},
        {POS::PRON, u"PRON", [] { return S::current().PRON(); }},
        {POS::PROPN, u"PROPN", [] { return S::current().PROPN(); }},
        {POS::VERB, u"VERB", [] { return S::current().VERB(); }},
        {POS::VERB_T, u"VERB_T", [] { return S::current().VERB_T(); }},
        {POS::VERB_I, u"VERB_I", [] { return S::current().VERB_I(); }},
        {POS::VERB_T_I, u"VERB_T_I", [] { return S::current().VERB_T_I(); }},
        {POS::VERB_R, u"VERB_R", [] { return S::current().VERB_R(); }},
        {POS::VERB_MODAL, u"VERB_MODAL", [] { return S::current().VERB_MODAL(); }},
        {POS::POS_other, u"", [] { return S::current().POS_other(); }},
    }};
    return table;
}

const PosEntry &entryOf(POS p)
{
    for (const PosEntry &e : entries()) {
        if (e.pos == p)
            return e;
    }
    // The fallback is POS_other's entry, whose JSON text is "".
    return entries().back();
}

} // namespace

POS POSHelper::fromPOSString(const std::optional<QString> &s)
{
    // An empty text returns early, so it never reaches POS_other's "" entry in the scan.
    if (!s || s->isEmpty())
        return POS::POS_other;
    for (const PosEntry &e : entries()) {
        if (*s == QStringView(e.json))
            return e.pos;
    }
    return POS::POS_other;
}

POS POSHelper::fromPOSString(std::string_view utf8)
{
    if (utf8.empty())
        return POS::POS_other;
    for (const PosEntry &e : entries()) {
        // Each byte is read as one Latin-1 character. The table texts are ASCII, so any input with
        // non-ASCII bytes matches nothing and gives POS_other.
        if (QLatin1String(utf8.data(), qsizetype(utf8.size())) == QStringView(e.json))
            return e.pos;
    }
    return POS::POS_other;
}

QString POSHelper::toJSONString(POS p)
{
    return QString::fromUtf16(entryOf(p).json);
}

QString POSHelper::translationString(POS p)
{
    return entryOf(p).label();
}
