/*
 * Parses and checks a JSON data set into a Dictionary, builds its lookup indexes and answers word,
 * form, pronunciation and translation queries. fromJson checks the whole document before
 * returning, so a Dictionary it yields always has every entry shaped as checkEntry requires. The
 * helpers below the checks rely on that shape. Entries live in m_entries in data-set order, and
 * every index map stores positions into that vector. The lookup and translation methods read those
 * maps together with the entries' "pl" explanations.
 */
#include "dictionary.h"

#include "json_util.h"

#include <QFile>
#include <QRegularExpression>

namespace json = boost::json;

namespace standin {

namespace {

// Only characters in U+4E00–U+9FFF count, so text made of Chinese punctuation alone, such as "，",
// is not treated as Chinese.
bool hasCjk(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

// Case, surrounding blanks, runs of blanks and closing punctuation do not change a translation.
QString normaliseSentence(const QString &text)
{
    // toLower leaves Chinese unchanged, so the same normalisation serves both translation
    // directions.
    QString s = text.toLower().simplified();
    static const QString closing = QStringLiteral(".!?。！？");
    // The trailing trimmed handles a blank that becomes last after chopping, e.g. "Guten Morgen !"
    // becomes "guten morgen " and then "guten morgen".
    while (!s.isEmpty() && closing.contains(s.back()))
        s.chop(1);
    return s.trimmed();
}

// The first sense of a Chinese explanation: "走，去；运转" gives "走".
QString firstSense(const QString &cn)
{
    // SkipEmptyParts drops a leading separator, so "，走" still gives "走"; an empty or
    // separator-only text gives an empty string.
    static const QRegularExpression separators(QStringLiteral("[，；,;、]"));
    return cn.split(separators, Qt::SkipEmptyParts).value(0).trimmed();
}

QStringList lexemes(const QString &formLex)
{
    // For example, "gehen | laufen" gives the two lexemes "gehen" and "laufen".
    return formLex.split(QStringLiteral(" | "), Qt::SkipEmptyParts);
}

template<typename F>
void forEachExplanation(const json::object &entry, F &&f)
{
    // This expects an entry that passed checkEntry: "pl" must be an array of objects. Only "cn"
    // values that are strings reach f, in order of part of speech and then list item.
    const json::array *pl = entry.at("pl").if_array();
    for (const json::value &pos : *pl) {
        const json::value *eList = pos.as_object().if_contains("eList");
        if (!eList || !eList->is_array())
            continue;
        for (const json::value &item : eList->get_array()) {
            if (const auto *cn = item.as_object().if_contains("cn"); cn && cn->is_string())
                f(toQString(cn->get_string()));
        }
    }
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// index is used only in messages. Beyond "w" and "_id", every field is optional and may be null.
// Elements of "eList" must be objects, but their contents are not checked here.
bool checkEntry(const json::value &v, int index, QString *error)
{
    const QString where = QStringLiteral("entries[%1]").arg(index);
    if (!v.is_object())
        return fail(error, where + QStringLiteral(" is not an object"));
    const json::object &o = v.get_object();
    for (const char *key : {"w", "_id"}) {
        const json::value *f = o.if_contains(key);
        if (!f || !f->is_string() || f->get_string().empty())
            return fail(error, where + QStringLiteral(": \"%1\" must be a non-empty text").arg(QLatin1String(key)));
    }
    const json::value *pl = o.if_contains("pl");
    if (!pl || !pl->is_array())
        return fail(error, where + QStringLiteral(": \"pl\" must be an array"));
    for (const json::value &pos : pl->get_array()) {
        if (!pos.is_object())
            return fail(error, where + QStringLiteral(": every element of \"pl\" must be an object"));
        const json::object &p = pos.get_object();
        for (const char *key : {"POS", "gndr", "formLex", "perfectHS"}) {
            // A present key holding a number, bool, array or object fails; a missing key or null
            // passes.
            if (const json::value *f = p.if_contains(key); f && !f->is_string() && !f->is_null())
                return fail(error, where + QStringLiteral(": \"%1\" must be a text").arg(QLatin1String(key)));
        }
        if (const json::value *e = p.if_contains("eList"); e && !e->is_null()) {
            if (!e->is_array())
                return fail(error, where + QStringLiteral(": \"eList\" must be an array"));
            for (const json::value &item : e->get_array()) {
                if (!item.is_object())
                    return fail(error, where + QStringLiteral(": every element of \"eList\" must be an object"));
            }
        }
    }
    if (const json::value *r = o.if_contains("r"); r && !r->is_array() && !r->is_null())
        return fail(error, where + QStringLiteral(": \"r\" must be an array"));
    for (const char *key : {"proun", "hy", "plform", "lvl", "ttsId"}) {
        if (const json::value *f = o.if_contains(key); f && !f->is_string() && !f->is_null())
            return fail(error, where + QStringLiteral(": \"%1\" must be a text").arg(QLatin1String(key)));
    }
    return true;
}

// A missing map is accepted. On a bad value, earlier pairs may already be in out, but the caller
// then discards the whole Dictionary.
bool readTextMap(const json::value *v, const char *name, QHash<QString, QString> &out, QString *error)
{
    if (!v)
        return true;
    if (!v->is_object())
        return fail(error, QStringLiteral("translations.%1 must be an object").arg(QLatin1String(name)));
    for (const auto &kv : v->get_object()) {
        if (!kv.value().is_string())
            return fail(error, QStringLiteral("translations.%1 values must be texts").arg(QLatin1String(name)));
        // Keys are normalised as translateDeZh and translateZhDe normalise their input. If two
        // keys normalise alike, the later pair replaces the earlier.
        out.insert(normaliseSentence(toQString(kv.key())), toQString(kv.value().get_string()));
    }
    return true;
}

} // namespace

bool Dictionary::addEntry(const json::object &entry, QString *error)
{
    // The size before push_back is the index the new entry will get. Only the id and headword maps
    // are updated, so the new entry gets no form or pronunciation-id mapping. Its ttsFrequency
    // therefore falls back to 440.
    const int index = int(m_entries.size());
    if (!checkEntry(entry, index, error))
        return false;
    const QString id = toQString(entry.at("_id").get_string());
    if (m_byId.contains(id)) {
        fail(error, QStringLiteral("duplicate \"_id\" %1").arg(id));
        return false;
    }
    m_byId.insert(id, index);
    // When headwords repeat regardless of case, the first entry keeps the headword slot.
    const QString head = toQString(entry.at("w").get_string()).toLower();
    if (!m_byHeadword.contains(head))
        m_byHeadword.insert(head, index);
    m_entries.push_back(entry);
    return true;
}

std::optional<Dictionary> Dictionary::fromJson(const QByteArray &bytes, QString *error)
{
    json::error_code ec;
    json::value root = json::parse(json::string_view(bytes.constData(), size_t(bytes.size())), ec);
    if (ec) {
        fail(error, QStringLiteral("not JSON: %1").arg(QString::fromStdString(ec.message())));
        return std::nullopt;
    }
    if (!root.is_object()) {
        fail(error, QStringLiteral("the data set must be a JSON object"));
        return std::nullopt;
    }
    json::object &top = root.get_object();
    Dictionary d;

    const json::value *settings = top.if_contains("settings");
    if (!settings || !settings->is_object()) {
        fail(error, QStringLiteral("\"settings\" must be an object"));
        return std::nullopt;
    }
    d.m_settings = settings->get_object();

    const json::value *entries = top.if_contains("entries");
    if (!entries || !entries->is_array()) {
        fail(error, QStringLiteral("\"entries\" must be an array"));
        return std::nullopt;
    }
    int index = 0;
    for (const json::value &v : entries->get_array()) {
        if (!checkEntry(v, index, error))
            return std::nullopt;
        const json::object &o = v.get_object();
        const QString id = toQString(o.at("_id").get_string());
        if (d.m_byId.contains(id)) {
            fail(error, QStringLiteral("entries[%1]: duplicate \"_id\" %2").arg(index).arg(id));
            return std::nullopt;
        }
        d.m_byId.insert(id, index);
        const QString head = toQString(o.at("w").get_string()).toLower();
        if (!d.m_byHeadword.contains(head))
            d.m_byHeadword.insert(head, index);
        if (const json::value *tts = o.if_contains("ttsId"); tts && tts->is_string())
            d.m_tts.insert(toQString(tts->get_string()), 220 + int(qHash(toQString(tts->get_string())) % 660));
        d.m_entries.push_back(o);
        ++index;
    }

    // "forms" is optional. Each form's attributes must all be strings, which lets the mapping loop
    // below read "w" with get_string.
    if (const json::value *forms = top.if_contains("forms")) {
        if (!forms->is_object()) {
            fail(error, QStringLiteral("\"forms\" must be an object"));
            return std::nullopt;
        }
        for (const auto &kv : forms->get_object()) {
            const QString lex = toQString(kv.key());
            if (!kv.value().is_array()) {
                fail(error, QStringLiteral("forms.%1 must be an array").arg(lex));
                return std::nullopt;
            }
            for (const json::value &item : kv.value().get_array()) {
                if (!item.is_object()) {
                    fail(error, QStringLiteral("forms.%1: every form must be an object").arg(lex));
                    return std::nullopt;
                }
                for (const auto &attr : item.get_object()) {
                    if (!attr.value().is_string()) {
                        fail(error, QStringLiteral("forms.%1: attribute \"%2\" must be a text")
                                        .arg(lex, toQString(attr.key())));
                        return std::nullopt;
                    }
                }
            }
            d.m_forms.insert(lex, kv.value().get_array());
        }
    }
    // Inflected forms lead back to the entries whose parts of speech name their lexeme.
    for (int i = 0; i < int(d.m_entries.size()); ++i) {
        for (const json::value &pos : d.m_entries[i].at("pl").get_array()) {
            const json::value *fl = pos.get_object().if_contains("formLex");
            if (!fl || !fl->is_string())
                continue;
            for (const QString &lex : lexemes(toQString(fl->get_string()))) {
                for (const json::value &form : d.m_forms.value(lex)) {
                    if (const json::value *w = form.get_object().if_contains("w")) {
                        // Entries are visited in ascending index, so each form's list is ordered
                        // by data-set position and holds no repeats. A lexeme named in "formLex"
                        // but missing from "forms" yields an empty array and adds nothing.
                        QList<int> &list = d.m_byForm[toQString(w->get_string()).toLower()];
                        if (!list.contains(i))
                            list.append(i);
                    }
                }
            }
        }
    }

    if (const json::value *tr = top.if_contains("translations")) {
        if (!tr->is_object()) {
            fail(error, QStringLiteral("\"translations\" must be an object"));
            return std::nullopt;
        }
        if (!readTextMap(tr->get_object().if_contains("dezh"), "dezh", d.m_deZh, error)
            || !readTextMap(tr->get_object().if_contains("zhde"), "zhde", d.m_zhDe, error))
            return std::nullopt;
    }
    return d;
}

Dictionary Dictionary::builtIn()
{
    // The data set is read from the Qt resource system, so it must be compiled into the program's
    // resources.
    QFile file(QStringLiteral(":/standin/dataset.json"));
    QString error;
    std::optional<Dictionary> d;
    if (file.open(QIODevice::ReadOnly))
        d = fromJson(file.readAll(), &error);
    else
        error = file.errorString();
    // The built-in data set is part of the program; a broken one is a build fault.
    if (!d)
        qFatal("built-in data set: %s", qPrintable(error));
    return std::move(*d);
}

json::array Dictionary::lookup(const QString &rawText, int limit) const
{
    // The text is trimmed and lower-cased once, so headword, prefix and form keys all compare in
    // lower case.
    const QString text = rawText.trimmed().toLower();
    json::array result;
    if (text.isEmpty())
        return result;
    QList<int> hits;
    auto add = [&](int i) {
        if (!hits.contains(i))
            hits.append(i);
    };
    // A text with any ideograph, even mixed with Latin letters, is matched only against Chinese
    // explanations. An entry is included once one of its "cn" texts contains the whole query.
    if (hasCjk(text)) {
        for (int i = 0; i < int(m_entries.size()); ++i) {
            bool match = false;
            forEachExplanation(m_entries[i], [&](const QString &cn) { match = match || cn.contains(text); });
            if (match)
                add(i);
        }
    } else {
        // Order of hits is the ranking: exact headword first, then prefix matches in data-set
        // order, then inflected forms. add keeps only the first position of each entry.
        if (auto it = m_byHeadword.constFind(text); it != m_byHeadword.cend())
            add(*it);
        for (int i = 0; i < int(m_entries.size()); ++i) {
            if (toQString(m_entries[i].at("w").get_string()).toLower().startsWith(text))
                add(i);
        }
        for (int i : m_byForm.value(text))
            add(i);
    }
    // The limit applies after all hits are gathered. A limit of zero or less returns an empty
    // array.
    for (int i : hits) {
        if (int(result.size()) >= limit)
            break;
        result.push_back(m_entries[i]);
    }
    return result;
}

const json::object *Dictionary::entryById(const QString &id) const
{
    auto it = m_byId.constFind(id);
    // The returned pointer points into m_entries, and a later addEntry may reallocate that vector.
    return it == m_byId.cend() ? nullptr : &m_entries[*it];
}

const json::object *Dictionary::entryByWord(const QString &word) const
{
    const QString key = word.trimmed().toLower();
    if (auto it = m_byHeadword.constFind(key); it != m_byHeadword.cend())
        return &m_entries[*it];
    const QList<int> byForm = m_byForm.value(key);
    // An inflected form shared by several entries resolves to the one earliest in the data set.
    return byForm.isEmpty() ? nullptr : &m_entries[byForm.first()];
}

json::array Dictionary::forms(const QString &lex) const
{
    return m_forms.value(lex);
}

bool Dictionary::hasTts(const QString &ttsId) const
{
    return m_tts.contains(ttsId);
}

int Dictionary::ttsFrequency(const QString &ttsId) const
{
    // Ids not in the data set get 440.
    return m_tts.value(ttsId, 440);
}

QString Dictionary::translateDeZh(const QString &de) const
{
    const QString key = normaliseSentence(de);
    if (auto it = m_deZh.constFind(key); it != m_deZh.cend())
        return *it;
    // Word by word from the entries' first senses; unknown words stay as they are.
    static const QRegularExpression nonWord(QStringLiteral("[^\\w\\x{00C0}-\\x{017F}]+"));
    QString out;
    // Tokens are split on runs of characters that are neither word characters nor letters in
    // U+00C0–U+017F, and results are joined with no blank. For example, "Ich gehe." tries "Ich"
    // and "gehe". If only "gehe" resolves, to an entry whose first explanation is "走，去", the
    // output is "Ich走".
    for (const QString &token : de.split(nonWord, Qt::SkipEmptyParts)) {
        const json::object *entry = entryByWord(token);
        QString sense;
        if (entry)
            forEachExplanation(*entry, [&](const QString &cn) { if (sense.isEmpty()) sense = firstSense(cn); });
        out += sense.isEmpty() ? token : sense;
    }
    return out;
}

QString Dictionary::translateZhDe(const QString &zh) const
{
    const QString key = normaliseSentence(zh);
    if (auto it = m_zhDe.constFind(key); it != m_zhDe.cend())
        return *it;
    // Longest first-sense match at every position; characters no entry explains are skipped.
    QHash<QString, QString> senses;
    // The sense table is rebuilt from every entry on each call. When two entries share a first
    // sense, the earlier entry's headword wins.
    int longest = 0;
    for (const json::object &entry : m_entries) {
        forEachExplanation(entry, [&](const QString &cn) {
            const QString s = firstSense(cn);
            if (!s.isEmpty() && !senses.contains(s)) {
                senses.insert(s, toQString(entry.at("w").get_string()));
                longest = std::max(longest, int(s.size()));
            }
        });
    }
    QStringList words;
    // This runs on the raw zh text, not the normalised key, so punctuation that is no sense is
    // skipped one character at a time. With no senses at all, longest is 0, nothing matches and
    // the result is empty.
    for (int pos = 0; pos < zh.size();) {
        int matched = 0;
        for (int len = std::min(longest, int(zh.size()) - pos); len > 0; --len) {
            if (auto it = senses.constFind(zh.mid(pos, len)); it != senses.cend()) {
                words.append(*it);
                matched = len;
                break;
            }
        }
        // Greedy match: with senses "走" and "走路", the text "走路" gives one word for "走路" rather
        // than two.
        pos += matched ? matched : 1;
    }
    return words.join(QLatin1Char(' '));
}

} // namespace standin
