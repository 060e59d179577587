/*
 * Turns the events of one JSON value into a Word or a WordPos record, using a stack of open
 * containers (frames) to tell which record or list each event belongs to. A key is looked up in
 * the innermost frame and waits in m_key until its value arrives. A scalar then consumes the key
 * and is assigned, ignored or refused. A container pushes a frame, starts a verbatim copy of the
 * related entries in a value stack, or is skipped by counting depth. Records under construction
 * stay in members until their object closes, when they join their parent or the root is marked
 * done.
 */
#include "word_json_reader.h"

#include "iso_time.h"
#include "model_json.h"
#include "util/json_format_error.h"

#include <array>
#include <limits>
#include <span>
#include <string>
#include <utility>

namespace {

// Pairs a JSON key with the wording of the values it accepts; the wording finishes the failure
// message when a value under that key is refused.
struct KeyName
{
    std::string_view name;
    std::string_view expected;
};

// Indexed by WordJsonReader::Key.
constexpr std::array<KeyName, 25> kKeys{{
    {"", ""},
    {"w", "a text"},
    {"_id", "a text or null"},
    {"proun", "a text or null"},
    {"hy", "a text or null"},
    {"plform", "a text or null"},
    {"lvl", "a text or null"},
    {"unz", "a boolean or null"},
    {"ttsUrl", "a text or null"},
    {"ttsId", "a text or null"},
    {"pl", "an array"},
    {"cachedAt", "an ISO-8601 date-time of the years 1 to 9999 in local time"},
    {"r", "an array or null"},
    {"formLex", "a text or null"},
    {"gndr", "a text or null"},
    {"POS", "a text or null"},
    {"part", "a text or null"},
    {"sourceC", "an integer or null"},
    {"marks", "an array of texts or null"},
    {"eList", "an array"},
    {"perfectHS", "a text or null"},
    {"cn", "a text or null"},
    {"phList", "an array"},
    {"sentList", "an array"},
    {"de", "a text or null"},
}};

// The length is passed explicitly because a view from the parser need not be null-terminated.
QString textOf(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

// Searches only the keys of the innermost frame, so "cn" is known in an item and in a phrase, and
// "unz" means the same Key in a word and in a part of speech. Array frames never receive keys and
// yield Other. The names come from kKeys, so its entries must stay in the enum's order.
WordJsonReader::Key WordJsonReader::keyOf(std::string_view name) const
{
    static constexpr Key kWordKeys[] = {Key::W,      Key::Id,  Key::Proun,    Key::Hy,
                                        Key::Plform, Key::Lvl, Key::Unz,      Key::TtsUrl,
                                        Key::TtsId,  Key::Pl,  Key::CachedAt, Key::R};
    static constexpr Key kPosKeys[] = {Key::FormLex, Key::Gndr,    Key::Pos,
                                       Key::Part,    Key::SourceC, Key::Unz,
                                       Key::Marks,   Key::EList,   Key::PerfectHS};
    static constexpr Key kItemKeys[] = {Key::Cn, Key::PhList, Key::SentList};
    static constexpr Key kPhraseKeys[] = {Key::De, Key::Cn};
    std::span<const Key> known;
    switch (m_frames.back()) {
    case Frame::Word:
        known = kWordKeys;
        break;
    case Frame::Pos:
        known = kPosKeys;
        break;
    case Frame::Item:
        known = kItemKeys;
        break;
    case Frame::Phrase:
        known = kPhraseKeys;
        break;
    default:
        return Key::Other;
    }
    for (const Key key : known) {
        if (kKeys[std::size_t(key)].name == name)
            return key;
    }
    return Key::Other;
}

// An array frame reports the record that owns the array's key, so a bad element of "eList" is
// blamed on WordPos.
std::string_view WordJsonReader::recordName(Frame frame) const
{
    switch (frame) {
    case Frame::Word:
    case Frame::Pl:
        return "Word";
    case Frame::Pos:
    case Frame::Marks:
    case Frame::EList:
        return "WordPos";
    case Frame::Item:
    case Frame::PhList:
    case Frame::SentList:
        return "WordExpainItem";
    case Frame::Phrase:
        return "PhraseSent";
    }
    return "Word";
}

// For example, a number under "w" in a word fails as Word, "w", "a text".
void WordJsonReader::refuse(Key key) const
{
    const KeyName &k = kKeys[std::size_t(key)];
    ModelJson::fail(recordName(m_frames.back()), k.name, k.expected);
}

// Only called from array frames, so the fallback to SentList covers PhList's siblings alone. Marks
// keeps its stored wording, and the other lists report "an array of objects" because their
// elements must be objects.
void WordJsonReader::refuseElement() const
{
    const Frame frame = m_frames.back();
    const Key key = frame == Frame::Pl       ? Key::Pl
                    : frame == Frame::Marks  ? Key::Marks
                    : frame == Frame::EList  ? Key::EList
                    : frame == Frame::PhList ? Key::PhList
                                             : Key::SentList;
    ModelJson::fail(recordName(frame), kKeys[std::size_t(key)].name,
                    key == Key::Marks ? kKeys[std::size_t(key)].expected : "an array of objects");
}

void WordJsonReader::refuseRoot() const
{
    std::string message(m_root == Record::Word ? "Word" : "WordPos");
    message.append(": must be a JSON object");
    throw JsonFormatError(message);
}

// The word starts with an empty headword and both required-key flags cleared; m_done goes false so
// done() stops reporting the previous record.
void WordJsonReader::beginRoot()
{
    m_done = false;
    if (m_root == Record::Word) {
        m_word = std::make_shared<Word>(QString());
        m_hasW = false;
        m_hasPl = false;
        m_frames.push_back(Frame::Word);
    } else {
        m_pos = std::make_shared<WordPos>();
        m_frames.push_back(Frame::Pos);
    }
}

// Containers inside the related entries or a skipped value only change the depth.
bool WordJsonReader::beginRelatedOrSkipped()
{
    if (m_skippedDepth > 0) {
        ++m_skippedDepth;
        return true;
    }
    if (m_relatedDepth > 0) {
        ++m_relatedDepth;
        return true;
    }
    return false;
}

// Opening braces are routed by the innermost frame: the first starts the root record, an element
// of "pl" starts a new part of speech, an element of "eList" appends an item that is filled in
// place through item(), and an element of either phrase list starts a phrase whose texts collect
// in m_de and m_cn.
void WordJsonReader::beginObject()
{
    if (beginRelatedOrSkipped())
        return;
    if (m_frames.empty()) {
        beginRoot();
        return;
    }
    switch (m_frames.back()) {
    case Frame::Pl:
        m_pos = std::make_shared<WordPos>();
        m_frames.push_back(Frame::Pos);
        return;
    case Frame::EList:
        m_pos->m_eList->append(WordExpainItem());
        m_frames.push_back(Frame::Item);
        return;
    case Frame::PhList:
    case Frame::SentList:
        // Cleared so that a phrase without "de" or "cn" gets none rather than the previous
        // phrase's text.
        m_de.reset();
        m_cn.reset();
        m_frames.push_back(Frame::Phrase);
        return;
    case Frame::Marks:
        refuseElement();
    default:
        // An object is never the value of a known key (for example "w": {} is refused); under an
        // unknown key it is skipped with everything inside it.
        if (m_key != Key::Other)
            refuse(m_key);
        m_skippedDepth = 1;
        return;
    }
}

// In the related copy, push_object folds the last size key/value pairs on the value stack into one
// object.
void WordJsonReader::endObject(std::size_t size)
{
    if (m_skippedDepth > 0) {
        --m_skippedDepth;
        return;
    }
    if (m_relatedDepth > 0) {
        m_related.push_object(size);
        --m_relatedDepth;
        return;
    }
    const Frame frame = m_frames.back();
    // Checked at the close, so "w" and "pl" may appear anywhere in the object, but a word lacking
    // either is refused.
    if (frame == Frame::Word) {
        if (!m_hasW)
            refuse(Key::W);
        if (!m_hasPl)
            refuse(Key::Pl);
    }
    m_frames.pop_back();
    m_key = Key::Other;
    switch (frame) {
    case Frame::Word:
        m_done = true;
        return;
    // With no frame left, the part of speech is the root of a WordPos reader; otherwise it is
    // moved into the word's "pl", which leaves m_pos empty for the next element.
    case Frame::Pos:
        if (m_frames.empty())
            m_done = true;
        else
            m_word->m_pl.append(std::move(m_pos));
        return;
    case Frame::Phrase: {
        // The frame under the phrase tells which list of the current item receives it.
        std::optional<QList<PhraseSent>> &list =
            m_frames.back() == Frame::PhList ? item().m_phList : item().m_sentList;
        list->append(PhraseSent(std::move(m_de), std::move(m_cn)));
        return;
    }
    default:
        return;
    }
}

// Known list keys reset their list and push a frame, "r" starts the verbatim copy, an unknown key
// is skipped, and any other known key refuses an array.
void WordJsonReader::beginArray()
{
    if (beginRelatedOrSkipped())
        return;
    if (m_frames.empty())
        refuseRoot();
    const Frame frame = m_frames.back();
    // An array directly inside a list is refused, since list elements are objects or, for marks,
    // texts.
    if (frame == Frame::Pl || frame == Frame::Marks || frame == Frame::EList ||
        frame == Frame::PhList || frame == Frame::SentList)
        refuseElement();
    switch (m_key) {
    case Key::Pl:
        // A repeated "pl" starts over rather than appending to the earlier list.
        m_word->m_pl.clear();
        m_hasPl = true;
        m_frames.push_back(Frame::Pl);
        break;
    case Key::R:
        // Depth 1 stands for the "r" array itself; every container nested in it adds one.
        m_related.reset();
        m_relatedDepth = 1;
        break;
    case Key::Marks:
        m_pos->m_marks = QStringList();
        m_frames.push_back(Frame::Marks);
        break;
    case Key::EList:
        m_pos->m_eList = QList<WordExpainItem>();
        m_frames.push_back(Frame::EList);
        break;
    case Key::PhList:
        item().m_phList = QList<PhraseSent>();
        m_frames.push_back(Frame::PhList);
        break;
    case Key::SentList:
        item().m_sentList = QList<PhraseSent>();
        m_frames.push_back(Frame::SentList);
        break;
    case Key::Other:
        m_skippedDepth = 1;
        break;
    default:
        refuse(m_key);
    }
    m_key = Key::Other;
}

// When the "r" copy closes, push_array folds its size elements into one array, which replaces the
// word's related entries.
void WordJsonReader::endArray(std::size_t size)
{
    if (m_skippedDepth > 0) {
        --m_skippedDepth;
        return;
    }
    if (m_relatedDepth > 0) {
        m_related.push_array(size);
        if (--m_relatedDepth == 0) {
            boost::json::value related = m_related.release();
            m_word->m_r = std::move(related.get_array());
        }
        return;
    }
    m_frames.pop_back();
}

// Inside a skipped value keys are dropped; inside the related copy they are pushed so that the
// next value pairs with them.
void WordJsonReader::key(std::string_view utf8)
{
    if (m_skippedDepth > 0)
        return;
    if (m_relatedDepth > 0) {
        m_related.push_key(boost::json::string_view(utf8.data(), utf8.size()));
        return;
    }
    m_key = keyOf(utf8);
}

void WordJsonReader::string(std::string_view utf8)
{
    if (m_relatedDepth > 0) {
        m_related.push_string(boost::json::string_view(utf8.data(), utf8.size()));
        return;
    }
    scalar(Kind::String, utf8);
}

void WordJsonReader::int64(std::int64_t value)
{
    if (m_relatedDepth > 0) {
        m_related.push_int64(value);
        return;
    }
    scalar(Kind::Number, {}, false, value);
}

// A value above the int64 range arrives without an integer, which "sourceC" refuses:
// 9223372036854775807 is kept, and one more fails.
void WordJsonReader::uint64(std::uint64_t value)
{
    if (m_relatedDepth > 0) {
        m_related.push_uint64(value);
        return;
    }
    std::optional<std::int64_t> integer;
    if (value <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        integer = std::int64_t(value);
    scalar(Kind::Number, {}, false, integer);
}

// A number written with a fraction or exponent arrives without an integer, so "sourceC": 3.0 is
// refused, while the related copy keeps doubles unchanged.
void WordJsonReader::number(double value)
{
    if (m_relatedDepth > 0) {
        m_related.push_double(value);
        return;
    }
    scalar(Kind::Number);
}

void WordJsonReader::boolean(bool value)
{
    if (m_relatedDepth > 0) {
        m_related.push_bool(value);
        return;
    }
    scalar(Kind::Bool, {}, value);
}

void WordJsonReader::null()
{
    if (m_relatedDepth > 0) {
        m_related.push_null();
        return;
    }
    scalar(Kind::Null);
}

// std::exchange consumes the pending key so it never applies to a later value. A scalar under an
// unknown key reaches its frame's handler as Key::Other and is ignored there; scalar elements of
// object lists are refused.
void WordJsonReader::scalar(Kind kind, std::string_view text, bool flag,
                            std::optional<std::int64_t> integer)
{
    if (m_skippedDepth > 0)
        return;
    if (m_frames.empty())
        refuseRoot();
    const Key key = std::exchange(m_key, Key::Other);
    switch (m_frames.back()) {
    case Frame::Word:
        assignWordField(kind, text, flag, key);
        return;
    case Frame::Pos:
        assignPosField(kind, text, flag, integer, key);
        return;
    case Frame::Item:
        // In an item only "cn" is a text; "phList" and "sentList" accept null, which leaves that
        // list absent, and other keys are ignored.
        if (key == Key::Cn)
            return assignText(item().m_cn, kind, text, key);
        if (key != Key::PhList && key != Key::SentList)
            return;
        if (kind != Kind::Null)
            refuse(key);
        (key == Key::PhList ? item().m_phList : item().m_sentList).reset();
        return;
    case Frame::Phrase:
        if (key == Key::De)
            assignText(m_de, kind, text, key);
        else if (key == Key::Cn)
            assignText(m_cn, kind, text, key);
        return;
    case Frame::Marks:
        if (kind != Kind::String)
            refuseElement();
        m_pos->m_marks->append(textOf(text));
        return;
    default:
        refuseElement();
    }
}

// A string sets the field and null clears it; a number or boolean is refused.
void WordJsonReader::assignText(std::optional<QString> &field, Kind kind, std::string_view text,
                                Key key) const
{
    if (kind == Kind::String)
        field = textOf(text);
    else if (kind == Kind::Null)
        field.reset();
    else
        refuse(key);
}

void WordJsonReader::assignWordField(Kind kind, std::string_view text, bool flag, Key key)
{
    Word &w = *m_word;
    switch (key) {
    case Key::W:
        // "w" is the one word key that refuses null, and reading it satisfies the check in
        // endObject.
        if (kind != Kind::String)
            refuse(key);
        w.m_w = textOf(text);
        m_hasW = true;
        return;
    case Key::Id:
        return assignText(w.m_id, kind, text, key);
    case Key::Proun:
        return assignText(w.m_proun, kind, text, key);
    case Key::Hy:
        return assignText(w.m_hy, kind, text, key);
    case Key::Plform:
        return assignText(w.m_plform, kind, text, key);
    case Key::Lvl:
        return assignText(w.m_lvl, kind, text, key);
    case Key::TtsUrl:
        return assignText(w.m_ttsUrl, kind, text, key);
    case Key::TtsId:
        return assignText(w.m_ttsId, kind, text, key);
    case Key::Unz:
        if (kind == Kind::Bool)
            w.m_unz = flag;
        else if (kind == Kind::Null)
            w.m_unz.reset();
        else
            refuse(key);
        return;
    case Key::CachedAt:
        // A string that does not parse as a local date-time ends in the same refusal as a number
        // or boolean.
        if (kind == Kind::Null) {
            w.m_cachedAt.reset();
            return;
        }
        w.m_cachedAt = kind == Kind::String ? IsoTime::parseLocal(text) : std::nullopt;
        if (!w.m_cachedAt)
            refuse(key);
        return;
    case Key::R:
        // As a scalar, "r" accepts only null, which empties the related entries; its array form is
        // taken in beginArray.
        if (kind != Kind::Null)
            refuse(key);
        w.m_r.clear();
        return;
    case Key::Pl:
        refuse(key);
    default:
        return;
    }
}

void WordJsonReader::assignPosField(Kind kind, std::string_view text, bool flag,
                                    std::optional<std::int64_t> integer, Key key)
{
    WordPos &p = *m_pos;
    switch (key) {
    case Key::FormLex:
        return assignText(p.m_formLex, kind, text, key);
    case Key::Gndr:
        return assignText(p.m_gndr, kind, text, key);
    case Key::Part:
        return assignText(p.m_part, kind, text, key);
    case Key::PerfectHS:
        return assignText(p.m_perfectHS, kind, text, key);
    case Key::Pos:
        // Null falls back to POS_other, the same value as a default-constructed part of speech.
        if (kind == Kind::String)
            p.m_pos = POSHelper::fromPOSString(text);
        else if (kind == Kind::Null)
            p.m_pos = POS::POS_other;
        else
            refuse(key);
        return;
    case Key::SourceC:
        if (kind == Kind::Number && integer)
            p.m_sourceC = integer;
        else if (kind == Kind::Null)
            p.m_sourceC.reset();
        else
            refuse(key);
        return;
    case Key::Unz:
        if (kind == Kind::Bool)
            p.m_unz = flag;
        else if (kind == Kind::Null)
            p.m_unz.reset();
        else
            refuse(key);
        return;
    // Their arrays are taken in beginArray; a scalar may only be null, which leaves the list
    // absent.
    case Key::Marks:
        if (kind != Kind::Null)
            refuse(key);
        p.m_marks.reset();
        return;
    case Key::EList:
        if (kind != Kind::Null)
            refuse(key);
        p.m_eList.reset();
        return;
    default:
        return;
    }
}

// Replays a parsed value depth first as the events a streaming parser gives, so both sources meet
// the same rules; an array's elements precede its endArray with their count.
void WordJsonReader::feed(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        return null();
    case boost::json::kind::bool_:
        return boolean(value.get_bool());
    case boost::json::kind::int64:
        return int64(value.get_int64());
    case boost::json::kind::uint64:
        return uint64(value.get_uint64());
    case boost::json::kind::double_:
        return number(value.get_double());
    case boost::json::kind::string: {
        const boost::json::string &s = value.get_string();
        return string(std::string_view(s.data(), s.size()));
    }
    case boost::json::kind::array:
        beginArray();
        for (const boost::json::value &element : value.get_array())
            feed(element);
        return endArray(value.get_array().size());
    case boost::json::kind::object:
        return feed(value.get_object());
    }
}

// Each key event is immediately followed by its value's events, in member order, before endObject
// gets the member count.
void WordJsonReader::feed(const boost::json::object &object)
{
    beginObject();
    for (const boost::json::key_value_pair &member : object) {
        key(std::string_view(member.key().data(), member.key().size()));
        feed(member.value());
    }
    endObject(object.size());
}

// The pointer is moved out and m_word is left empty, so each record can be taken once.
WordPtr WordJsonReader::takeWord()
{
    m_done = false;
    return std::move(m_word);
}

WordPosPtr WordJsonReader::takeWordPos()
{
    m_done = false;
    return std::move(m_pos);
}
