/*
 * Builds JSON by concatenating strings. All choices come from one mt19937 seeded in the
 * constructor, so a seed repeats the same texts for the same calls on one standard library.
 * entry() and user() compose objects from members that optional() makes absent, null or a value.
 * value() nests arrays and objects until `depth` runs out, and object() shuffles member order.
 * Every pick() advances the engine, so adding or removing a draw changes all later output for a
 * seed.
 */
#pragma once
// Random dictionary entries and user records as JSON text, for property tests of the readers and
// writers: every field present, null or missing, texts with escapes and characters outside the
// BMP, numbers at and past the limits of the number types, times in every accepted form and at the
// edges of the years the written form can hold. Now and then a value is malformed, so some entries
// are refused.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

class RecordJsonGenerator
{
public:
    explicit RecordJsonGenerator(std::uint32_t seed) : m_rng(seed) {}

    std::string entry()
    {
        std::vector<std::string> members;
        // "w" and "pl" are always present; "pl" may be an empty list.
        members.push_back(member("w", text()));
        std::string pl = "[";
        for (int i = pick(0, 3); i > 0; --i)
            pl += (pl.size() > 1 ? "," : "") + wordPos();
        members.push_back(member("pl", pl + "]"));
        for (const char *key : {"_id", "proun", "hy", "plform", "lvl", "ttsUrl", "ttsId"})
            optional(members, key, [this] { return text(); });
        optional(members, "unz", [this] { return boolean(); });
        optional(members, "cachedAt", [this] { return time(); });
        // array(2) holds values that may themselves be arrays or objects one level shallower.
        optional(members, "r", [this] { return array(2); });
        optional(members, "unknownKey", [this] { return value(2); });
        return object(members);
    }

    // A user record; the lookup times of one record are all texts or all numbers.
    std::string user()
    {
        std::vector<std::string> members;
        optional(members, "_id", [this] { return text(); });
        // Drawn once per record, so every lookup in it uses the same kind of "at" value.
        const bool textTimes = pick(0, 1);
        optional(members, "lookups", [this, textTimes] {
            return list([this, textTimes] {
                return object({member("deEntryId", text()), member("at", textTimes ? text() : number())});
            });
        });
        // objectOnly forces an object, whatever the depth.
        optional(members, "wordbookMap", [this] { return value(2, true); });
        optional(members, "auth", [this] {
            std::vector<std::string> identities;
            optional(identities, "wx", [this] { return object({member("nickname", text()), member("headimg", value(1))}); });
            optional(identities, "emailpass", [this] { return object({member("email", text())}); });
            return object(identities);
        });
        optional(members, "unknownKey", [this] { return value(2); });
        return object(members);
    }

    // A JSON text literal, quotes included.
    std::string text()
    {
        // Some pieces are JSON escape sequences (the backslash is doubled in C++), including a
        // surrogate pair. The others are literal characters, some outside the BMP.
        static const char *pieces[] = {"a", "Z", "ß", "ä", "猫", "学习", "😀", "𝄞", " ", "/", "\\\"", "\\\\", "\\n",
                                       "\\t", "\\r", "\\b", "\\f", "\\u0001", "\\u001f", "\\u007f", "\x7f",
                                       "\\u00e4", "\\u732b", "\\ud83d\\ude00", "\\u2028", "\xe2\x80\xa9", "\\/"};
        std::string out = "\"";
        // Zero to eight pieces, so the empty text "\"\"" is possible.
        for (int i = pick(0, 8); i > 0; --i)
            out += pieces[pick(0, int(std::size(pieces)) - 1)];
        return out + "\"";
    }

    std::string number()
    {
        // Covers the 64-bit signed and unsigned limits and values one past them, a value too long
        // for any integer type, negative zero, and doubles at and beyond the range of a double
        // (1e400 overflows it).
        static const char *numbers[] = {"0", "-0", "7", "-42", "9223372036854775807", "-9223372036854775808",
                                        "18446744073709551615", "18446744073709551616",
                                        "-9223372036854775809", "123456789012345678901234567890", "0.1",
                                        "-0.0", "1.5", "1e2", "1E-7", "2.5e300", "1e400", "-1e400", "1e-400",
                                        "1.7976931348623157e308", "4.9e-324"};
        return numbers[pick(0, int(std::size(numbers)) - 1)];
    }

    // A time text in one of the accepted forms, now and then one that is not a time.
    std::string time()
    {
        // Edge times include ones whose offset moves the instant outside years 0001–9999. For
        // example, 9999-12-31T23:59:59-05:00 is 10000-01-01T04:59:59Z. The list also holds an
        // impossible day, year 0000 and a text that is no time.
        static const char *edges[] = {"\"9999-12-31T23:59:59-05:00\"", "\"0001-01-01T00:00:00+09:00\"",
                                      "\"9999-12-31T23:59:59.999999\"", "\"0001-01-01T00:00:00.000\"",
                                      "\"9999-12-31T20:00:00Z\"", "\"0001-01-01T05:00:00-05:00\"",
                                      "\"2024-02-30T10:00:00\"", "\"0000-01-01T00:00:00Z\"", "\"yesterday\""};
        // One draw in five returns an edge time.
        if (pick(0, 4) == 0)
            return edges[pick(0, int(std::size(edges)) - 1)];
        char date[32];
        // Days stop at 28, so every generated date exists in every month; years run from 1 to
        // 9999.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", pick(1, 9999), pick(1, 12), pick(1, 28));
        std::string out = "\"" + std::string(date);
        // Five draws in six add a clock part. Its separator is 'T' three times in four, otherwise
        // a space.
        if (pick(0, 5) > 0) {
            char clock[16];
            std::snprintf(clock, sizeof clock, "%c%02d:%02d", pick(0, 3) ? 'T' : ' ', pick(0, 23), pick(0, 59));
            out += clock;
            if (pick(0, 4) > 0) {
                char seconds[8];
                std::snprintf(seconds, sizeof seconds, ":%02d", pick(0, 59));
                out += seconds;
                if (pick(0, 3) > 0) {
                    // The fraction is 1 to 9 digits after '.' (five in six) or ','.
                    out += pick(0, 5) ? '.' : ',';
                    for (int i = pick(1, 9); i > 0; --i)
                        out += char('0' + pick(0, 9));
                }
            }
        }
        // Draw 0 gives "Z" and 1 gives an offset; draws 2–4 leave the time without a zone, three
        // in five.
        switch (pick(0, 4)) {
        case 0: out += "Z"; break;
        case 1: {
            char zone[8];
            static const char *forms[] = {"%c%02d:%02d", "%c%02d%02d"};
            // Hours 0–14 and minutes 00 or 30, with or without a colon, e.g. "+05:30" or "-1400".
            std::snprintf(zone, sizeof zone, forms[pick(0, 1)], pick(0, 1) ? '+' : '-', pick(0, 14), pick(0, 1) * 30);
            out += zone;
            break;
        }
        default: break;
        }
        return out + "\"";
    }

    // Any JSON value, nested at most `depth` deep; an object when asked.
    std::string value(int depth, bool objectOnly = false)
    {
        // At depth 0 only cases 0–4 are drawn, so no array or object is nested there. Texts come
        // twice as often as other kinds, through cases 3 and 4.
        switch (objectOnly ? 6 : pick(0, depth > 0 ? 6 : 4)) {
        case 0: return "null";
        case 1: return boolean();
        case 2: return number();
        case 3:
        case 4: return text();
        case 5: return array(depth - 1);
        default: {
            std::vector<std::string> members;
            for (int i = pick(0, 3); i > 0; --i)
                members.push_back(text() + ":" + value(depth - 1));
            return object(members);
        }
        }
    }

    // Both bounds are inclusive. The method is public so a test can draw from the same stream.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

private:
    std::string wordPos()
    {
        // Includes an empty text, a lower-case form and null next to the usual forms. pick(0, 5)
        // below covers all six.
        static const char *pos[] = {"\"NOUN\"", "\"VERB_T_I\"", "\"ADJ\"", "\"\"", "\"noun\"", "null"};
        static const char *integers[] = {"0", "3", "-12", "9223372036854775807", "-9223372036854775808"};
        std::vector<std::string> members;
        for (const char *key : {"formLex", "gndr", "part", "perfectHS"})
            optional(members, key, [this] { return text(); });
        optional(members, "POS", [this] { return std::string(pos[pick(0, 5)]); });
        optional(members, "sourceC", [this] { return std::string(integers[pick(0, 4)]); });
        optional(members, "unz", [this] { return boolean(); });
        optional(members, "marks", [this] { return list([this] { return text(); }); });
        optional(members, "eList", [this] { return list([this] { return explanation(); }); });
        return object(members);
    }

    std::string explanation()
    {
        std::vector<std::string> members;
        optional(members, "cn", [this] { return text(); });
        for (const char *key : {"phList", "sentList"})
            optional(members, key, [this] { return list([this] { return phrase(); }); });
        return object(members);
    }

    std::string phrase()
    {
        std::vector<std::string> members;
        optional(members, "de", [this] { return text(); });
        optional(members, "cn", [this] { return text(); });
        return object(members);
    }

    std::string boolean() { return pick(0, 1) ? "true" : "false"; }
    std::string array(int depth)
    {
        // value() is called once per element, so each element gets its own random kind.
        return list([this, depth] { return value(depth); });
    }

    template<typename Element>
    std::string list(Element element)
    {
        std::string out = "[";
        for (int i = pick(0, 3); i > 0; --i)
            out += (out.size() > 1 ? "," : "") + element();
        return out + "]";
    }

    // Missing, null or a value, in a shuffled key order.
    template<typename Value>
    void optional(std::vector<std::string> &members, const char *key, Value value)
    {
        // A quarter of draws leave the key out and a quarter give null. value() is called only in
        // the remaining half, so its draws happen only then.
        switch (pick(0, 3)) {
        case 0: return;
        case 1: members.push_back(member(key, "null")); return;
        default: members.push_back(member(key, value())); return;
        }
    }

    static std::string member(const char *key, const std::string &value) { return "\"" + std::string(key) + "\":" + value; }

    std::string object(std::vector<std::string> members)
    {
        // Shuffles with the same engine. Members are taken by value, so the caller's vector keeps
        // its order.
        std::shuffle(members.begin(), members.end(), m_rng);
        std::string out = "{";
        for (const std::string &m : members)
            out += (out.size() > 1 ? "," : "") + m;
        return out + "}";
    }

    std::mt19937 m_rng;
};

} // namespace testsupport
