// Build-time generator of the message accessor class `S`.
//
//   msggen <out_dir> <catalog.json>...
//
// Every catalog is one JSON object of key -> text. All catalogs must hold exactly the same keys in
// the same order; the first catalog is English and gives each accessor its default text. Writes
// <out_dir>/i18n/s.h and <out_dir>/i18n/s.cpp, each only when its content changed, so an edit of one
// text does not rebuild every user of the header.
#include <boost/json.hpp>

#include <algorithm>
#include <cctype>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

// One parsed catalog. check() compares catalogs position by position, and source() and header()
// emit entries in this same order.
struct Catalog
{
    std::string name; // "en", "de", "zh": taken from the file name messages_<name>.json
    // Key/text pairs in the order the JSON object lists them. Each text is a non-empty string,
    // because readCatalog rejects anything else.
    std::vector<std::pair<std::string, std::string>> messages;
};

// Every error in the tool ends here. The exception reaches the catch in main, which prints it
// after "msggen: " and exits with status 1.
[[noreturn]] void fail(const std::string &message)
{
    throw std::runtime_error(message);
}

// Reads the whole file in binary mode, so line endings and UTF-8 bytes reach the JSON parser
// unchanged.
std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the language from the file name and the pairs from the JSON body. For example,
// "dir/messages_de.json" has the stem "messages_de" and gives the name "de".
Catalog readCatalog(const fs::path &path)
{
    Catalog catalog;
    const std::string stem = path.stem().string();
    const std::string prefix = "messages_";
    // rfind at position 0 only matches the prefix at the start. A bare "messages_.json" has
    // nothing after the prefix and is rejected.
    if (stem.rfind(prefix, 0) != 0 || stem.size() == prefix.size())
        fail(path.string() + ": file name must be messages_<language>.json");
    catalog.name = stem.substr(prefix.size());

    boost::system::error_code ec;
    // The error-code overload reports bad JSON through ec instead of throwing, so the message can
    // carry the file path.
    json::value doc = json::parse(readFile(path), ec);
    if (ec)
        fail(path.string() + ": not JSON: " + ec.message());
    if (!doc.is_object())
        fail(path.string() + ": the catalog must be one JSON object");
    // Any entry whose value is not a string, or is an empty string, stops the whole run.
    for (const auto &entry : doc.as_object()) {
        if (!entry.value().is_string())
            fail(path.string() + ": the text of \"" + std::string(entry.key()) + "\" is not a string");
        const auto &text = entry.value().as_string();
        if (text.empty())
            fail(path.string() + ": the text of \"" + std::string(entry.key()) + "\" is empty");
        catalog.messages.emplace_back(std::string(entry.key()), std::string(text));
    }
    return catalog;
}

// Accepts names that start with an ASCII letter or underscore and go on with letters, digits or
// underscores. "_x1" passes; "2fa", "a-b" and "" fail. The cast to unsigned char keeps bytes above
// 0x7f valid arguments for the <cctype> calls.
bool isIdentifier(const std::string &key)
{
    if (key.empty() || !(std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '_'))
        return false;
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Keys that cannot name a C++ member: the keywords and alternative tokens of C++20. Such a key's
// accessor gets a trailing underscore; its QML property keeps the key.
bool isReservedInCpp(const std::string &key)
{
    // Built once on first call. Only exact, case-sensitive matches count.
    static const std::set<std::string> reserved = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
        "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
        "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
        "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
        "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
        "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
        "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
        "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
        // Names that the class itself or Qt's meta-object code already use. (`create` is a key and
        // overloads the QML factory, which takes arguments.)
        "changed", "current", "isLoaded", "load", "staticMetaObject", "metaObject", "qt_metacall",
        "qt_metacast", "tr", "parent", "children", "objectName", "destroyed", "deleteLater",
        "event", "eventFilter", "thread", "property", "setProperty", "connect", "disconnect",
        "sender", "signalsBlocked", "blockSignals", "inherits", "findChild", "findChildren",
        "startTimer", "killTimer",
    };
    return reserved.count(key) != 0;
}

// For example, "delete" gives the accessor "delete_", while "title" stays "title".
std::string accessorName(const std::string &key)
{
    return isReservedInCpp(key) ? key + "_" : key;
}

// A C++ UTF-16 literal body; the source stays UTF-8, which g++ reads by default.
std::string literal(const std::string &text)
{
    // Bytes of 0x80 and above are copied unchanged, so multi-byte UTF-8 characters pass through
    // intact.
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '?': out += "\\?"; break; // no trigraphs
        default:
            // A control byte becomes a hex escape followed by "", which closes and reopens the
            // literal. The next character therefore cannot extend the escape: byte 0x01 then 'a'
            // gives \x01""a rather than \x01a.
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x\"\"", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

// Compares the complete old content with the new one before touching the file. An identical file
// keeps its timestamp, so the build system sees nothing new.
void writeIfChanged(const fs::path &path, const std::string &content)
{
    std::error_code ec;
    // The error_code overload treats a path it cannot stat as absent instead of throwing; the file
    // is then simply written.
    if (fs::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == content)
            return;
    }
    // The output directory may not exist yet on a fresh build. A failure here throws a filesystem
    // error, which main's catch reports.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        fail("cannot write " + path.string());
}

// Expects at least one catalog, which main's argument check ensures. The English key list is the
// reference: every key must be an identifier, and the keys must be strictly ascending, so a
// duplicate key also fails.
void check(const std::vector<Catalog> &catalogs)
{
    const Catalog &first = catalogs.front();
    if (first.name != "en")
        fail("the first catalog must be English (messages_en.json), got " + first.name);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < first.messages.size(); ++i) {
        const std::string &key = first.messages[i].first;
        if (!isIdentifier(key))
            fail("key \"" + key + "\" is not a valid name");
        // std::string compares by character code, so "Zoo" must come before "apple" because
        // uppercase letters have smaller codes.
        if (i > 0 && !(first.messages[i - 1].first < key))
            fail("keys must be sorted by character code: \"" + key + "\" comes after \""
                 + first.messages[i - 1].first + "\"");
        seen.insert(key);
    }
    // English is compared with itself too, which always passes. Other catalogs must have the same
    // count and the same key at every index, so a reordered catalog fails even when it has the
    // same set of keys.
    for (const Catalog &c : catalogs) {
        if (c.messages.size() != first.messages.size())
            fail("catalog " + c.name + " has " + std::to_string(c.messages.size()) + " keys, en has "
                 + std::to_string(first.messages.size()));
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            if (c.messages[i].first != first.messages[i].first)
                fail("catalog " + c.name + ": key \"" + c.messages[i].first + "\" at position "
                     + std::to_string(i) + " where en has \"" + first.messages[i].first + "\"");
        }
    }
}

// Builds the text of s.h from the English catalog. Only keys and accessor names are used here; the
// texts go into the source file.
std::string header(const Catalog &en)
{
    std::ostringstream h;
    h << "// Generated by msggen from the message catalogs in src/core/i18n; edit those, not this file.\n"
         "#pragma once\n\n"
         "#include <QObject>\n"
         "#include <QString>\n"
         "#include <qcoro/qcorotask.h>\n\n"
         "class QLocale;\n\n"
         "// The texts of the user interface, one accessor per message key, in the language of the\n"
         "// last completed load (English until then, and for any key a catalog lacks).\n"
         "class S : public QObject\n"
         "{\n"
         "    Q_OBJECT\n";
    // The QML property keeps the raw key even when the C++ accessor gets a trailing underscore.
    // All properties share the one changed signal.
    for (const auto &[key, text] : en.messages)
        h << "    Q_PROPERTY(QString " << key << " READ " << accessorName(key) << " NOTIFY changed)\n";
    h << "\n"
         "public:\n"
         "    // The process-wide instance; QML sees the same object.\n"
         "    static S &current();\n\n"
         "    // Registers the catalog that matches the locale name, makes that name the current\n"
         "    // language of every accessor and announces the change. Completes even when no catalog\n"
         "    // matches: the accessors then give their English texts.\n"
         "    static QCoro::Task<S *> load(QString localeName);\n"
         "    static QCoro::Task<S *> load(const QLocale &locale);\n"
         "    // Whether a load has completed since start.\n"
         "    static bool isLoaded();\n\n";
    // One const accessor per key. A renamed accessor gets a trailing comment naming its original
    // key.
    for (const auto &[key, text] : en.messages) {
        h << "    QString " << accessorName(key) << "() const;";
        if (accessorName(key) != key)
            h << " // key \"" << key << "\", a reserved word in C++";
        h << "\n";
    }
    h << "\n"
         "Q_SIGNALS:\n"
         "    void changed();\n\n"
         "private:\n"
         "    S() = default;\n"
         "};\n";
    return h.str();
}

// Builds s.cpp: one constexpr table per catalog, a lookup from catalog name to table, and one
// accessor body per English key.
std::string source(const std::vector<Catalog> &catalogs)
{
    const Catalog &en = catalogs.front();
    std::ostringstream s;
    s << "// Generated by msggen from the message catalogs in src/core/i18n; edit those, not this file.\n"
         "#include \"i18n/s.h\"\n\n"
         "#include \"i18n/message_lookup.h\"\n"
         "#include \"i18n/message_catalogs.h\"\n\n"
         "namespace {\n\n";
    for (const Catalog &c : catalogs) {
        s << "constexpr MessageEntry kMessages_" << c.name << "[] = {\n";
        for (const auto &[key, text] : c.messages)
            s << "    {u\"" << key << "\", u\"" << literal(text) << "\"},\n";
        s << "};\n\n";
    }
    s << "QString message(const QString &key, const QString &english)\n"
         "{\n"
         "    return MessageCatalogs::instance().lookup(key, english);\n"
         "}\n\n"
         "} // namespace\n\n"
         "std::span<const MessageEntry> builtInMessages(QStringView catalogName)\n"
         "{\n";
    // builtInMessages yields the table whose catalog name matches and an empty span for any other
    // name. Given the catalogs en and de, the name "fr" gives {}.
    for (const Catalog &c : catalogs)
        s << "    if (catalogName == u\"" << c.name << "\")\n        return kMessages_" << c.name << ";\n";
    s << "    return {};\n"
         "}\n\n";
    // Each accessor passes its key and its English text, so the English wording is compiled into
    // every accessor.
    for (const auto &[key, text] : en.messages) {
        s << "QString S::" << accessorName(key) << "() const\n{\n    return message(QStringLiteral(\"" << key
          << "\"), QStringLiteral(\"" << literal(text) << "\"));\n}\n\n";
    }
    return s.str();
}

} // namespace

// The catalogs are read in command-line order, and check() requires the first to be the English
// one. Usage errors exit with 2 and processing errors with 1.
int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: msggen <out_dir> <messages_en.json> [<messages_xx.json>...]\n";
        return 2;
    }
    try {
        std::vector<Catalog> catalogs;
        for (int i = 2; i < argc; ++i)
            catalogs.push_back(readCatalog(argv[i]));
        check(catalogs);
        // Both files go to <out_dir>/i18n. The header is written first; each file is skipped when
        // its content is unchanged.
        const fs::path out = fs::path(argv[1]) / "i18n";
        writeIfChanged(out / "s.h", header(catalogs.front()));
        writeIfChanged(out / "s.cpp", source(catalogs));
    } catch (const std::exception &e) {
        std::cerr << "msggen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
