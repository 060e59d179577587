#pragma once
// Builds entries straight from the events of a JSON text as a streaming parser reports them: the
// cache files hold thousands of entries, and a document tree of them would only be built to be
// thrown away. Word::fromJSON and WordPos::fromJSON feed a parsed value through the same reader,
// so there is one set of rules.
#include "word.h"
#include "word_pos.h"

#include <boost/json/value.hpp>
#include <boost/json/value_stack.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class WordJsonReader
{
public:
    enum class Record
    {
        Word,
        WordPos
    };
    explicit WordJsonReader(Record root = Record::Word) : m_root(root) {}

    // The events of one JSON value whose top level is the record. Strings arrive whole, as UTF-8;
    // containers end with their number of elements. Each throws JsonFormatError where the record's
    // rules refuse the value; the reader is then spent.
    void beginObject();
    void endObject(std::size_t size);
    void beginArray();
    void endArray(std::size_t size);
    void key(std::string_view utf8);
    void string(std::string_view utf8);
    void int64(std::int64_t value);
    void uint64(std::uint64_t value);
    void number(double value);
    void boolean(bool value);
    void null();

    // Every event of a parsed value.
    void feed(const boost::json::value &value);
    void feed(const boost::json::object &object);

    // Whether the record's object has ended; the next beginObject starts another record.
    bool done() const { return m_done; }
    WordPtr takeWord();
    WordPosPtr takeWordPos();

private:
    // The open containers of the record, innermost last; the related entries ("r") are kept as
    // they are and a value under an unknown key is skipped, each counted by depth alone.
    enum class Frame
    {
        Word,
        Pl,
        Pos,
        Marks,
        EList,
        Item,
        PhList,
        SentList,
        Phrase
    };
    // The keys the records know; the value of any other is skipped.
    enum class Key
    {
        Other,
        W,
        Id,
        Proun,
        Hy,
        Plform,
        Lvl,
        Unz,
        TtsUrl,
        TtsId,
        Pl,
        CachedAt,
        R,
        FormLex,
        Gndr,
        Pos,
        Part,
        SourceC,
        Marks,
        EList,
        PerfectHS,
        Cn,
        PhList,
        SentList,
        De,
    };
    enum class Kind
    {
        Null,
        Bool,
        Number,
        String
    };

    void beginRoot();
    bool beginRelatedOrSkipped();
    void scalar(Kind kind, std::string_view text = {}, bool flag = false,
                std::optional<std::int64_t> integer = {});
    void assignWordField(Kind kind, std::string_view text, bool flag, Key key);
    void assignPosField(Kind kind, std::string_view text, bool flag,
                        std::optional<std::int64_t> integer, Key key);
    void assignText(std::optional<QString> &field, Kind kind, std::string_view text, Key key) const;
    Key keyOf(std::string_view name) const;
    std::string_view recordName(Frame frame) const;
    [[noreturn]] void refuse(Key key) const;
    [[noreturn]] void refuseElement() const;
    [[noreturn]] void refuseRoot() const;
    WordExpainItem &item() const { return m_pos->m_eList->last(); }

    Record m_root;
    std::vector<Frame> m_frames;
    Key m_key = Key::Other;
    std::size_t m_skippedDepth = 0;
    std::size_t m_relatedDepth = 0;
    bool m_done = false;
    bool m_hasW = false;
    bool m_hasPl = false;

    WordPtr m_word;
    std::shared_ptr<WordPos> m_pos;
    std::optional<QString> m_de;
    std::optional<QString> m_cn;
    boost::json::value_stack m_related;
};
