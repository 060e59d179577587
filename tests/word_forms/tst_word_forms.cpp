/*
 * Tests how word forms are parsed from JSON, which leading pronoun or article they get, and which
 * filter categories they belong to. They also cover the filter section tables, the default
 * selections, grouping and filtering into nested nodes, item counts, change signals and the list
 * model that shows the tree. Helpers build forms from inline JSON or from fixture replies.
 * picture() and describe() flatten whole trees and sections into strings, so one QCOMPARE checks a
 * complete result. Each _data slot feeds the test slot of the same name through QFETCH columns.
 */
#include "features/word_forms/viewmodel/word_form_node_list_model.h"
#include "features/word_forms/viewmodel/word_forms_view_model.h"
#include "models/form_category.h"
#include "models/form_category_filter_section.h"
#include "models/word_form.h"
#include "util/json_format_error.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Builds a WordPos from a JSON object whose only key is formLex. The tests change formLex to
// choose verb, adjective, noun or mixed behaviour.
WordPosPtr posWithFormLex(const QString &formLex)
{
    boost::json::object o;
    o.emplace("formLex", formLex.toStdString());
    return WordPos::fromJSON(o);
}

// Parses inline JSON against a fresh WordPos. Wrong value types make WordForm::fromJSON throw
// JsonFormatError, as rejectsNonTextValues expects.
WordForm form(const QString &formLex, const char *json)
{
    return WordForm::fromJSON(posWithFormLex(formLex), boost::json::parse(json));
}

// The forms of a fixture shaped like a "word.forms" reply, with the formLex of their part of speech.
struct Fixture
{
    QString formLex;
    QList<WordForm> forms;
};

// Expects a reply with formLex at the top and the forms under result. All forms of one fixture
// share one WordPos, and a missing file stops the run through qFatal.
Fixture fixture(const QString &name)
{
    QFile file(QStringLiteral(OV_FIXTURES_DIR "/words/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    const QByteArray bytes = file.readAll();
    const boost::json::object reply =
        boost::json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size()))).as_object();
    Fixture f;
    f.formLex = QString::fromStdString(std::string(reply.at("formLex").as_string()));
    const WordPosPtr wordPos = posWithFormLex(f.formLex);
    for (const boost::json::value &item : reply.at("result").as_array())
        f.forms.append(WordForm::fromJSON(wordPos, item));
    return f;
}

// A compact picture of a grouped list: a group is "value{items}" ("" shows as "∅"), forms are their text.
QString picture(const std::vector<WordFormsViewModel::FormNode> &nodes)
{
    // Recurses into groups, so a Past group holding Indicative, which holds Active, which holds
    // ging, prints Past{Indicative{Active{ging}}}. A form without w prints ?.
    QStringList parts;
    for (const auto &node : nodes) {
        if (node.isGroup()) {
            // Mapping the empty value to ∅ keeps the adjective Other gender group visible in the
            // picture.
            const QString value = node.category->value().isEmpty() ? QStringLiteral("∅") : node.category->value();
            parts.append(value + u'{' + picture(node.items) + u'}');
        } else {
            parts.append(node.form->w().value_or(QStringLiteral("?")));
        }
    }
    return parts.join(u',');
}

// Category values in list order; the empty Other value stays an empty string.
QStringList values(const QList<FormCategory *> &categories)
{
    QStringList out;
    for (const FormCategory *c : categories)
        out.append(c->value());
    return out;
}

// Flattens a section into key|title|flags|categories, with flags joined by + in the fixed order
// fill, empty, hide, always. The verb tense section, for example, reads
// tns|Tense|fill+always|Present=Present;….
QString describe(const FormCategoryFilterSection *s)
{
    QStringList flags;
    if (s->shouldFillRow())
        flags.append(QStringLiteral("fill"));
    if (s->allowsEmpty())
        flags.append(QStringLiteral("empty"));
    if (s->shouldHideMark())
        flags.append(QStringLiteral("hide"));
    if (s->shouldAlwaysMark())
        flags.append(QStringLiteral("always"));
    QStringList categories;
    for (const FormCategory *c : s->categories()) {
        // A category outside its section shows up marked.
        categories.append((c->section() == s ? QString() : QStringLiteral("!")) + c->value() + u'=' + c->title());
    }
    return s->key() + u'|' + s->title() + u'|' + flags.join(u'+') + u'|' + categories.join(u';');
}

int role(const QAbstractItemModel &model, const QByteArray &name)
{
    // Finds a role number by its QML name, or -1 when the model has no role of that name.
    return model.roleNames().key(name, -1);
}

QString text(const QAbstractItemModel &model, int row, const QByteArray &name)
{
    return model.data(model.index(row, 0), role(model, name)).toString();
}

// The items role of a group row carries its child model; value<> gives null when the row holds
// none.
WordFormNodeListModel *level(const WordFormNodeListModel &model, int row)
{
    return model.data(model.index(row), role(model, "items")).value<WordFormNodeListModel *>();
}

// One call to changeSelectedFilter: selected true adds the value to the key's selection and false
// removes it.
struct Change
{
    bool selected;
    QString key;
    QString value;
};

} // namespace

// Registering the metatype lets QFETCH carry a list of changes as a data column.
Q_DECLARE_METATYPE(QList<Change>)

class TestWordForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tags are split on &&. A repeated tag is kept once in the order it first appears, an empty
    // string gives one empty tag, and an old tag makes the form obsolete.
    void readsForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("obsolete");
        QTest::newRow("no tags") << QByteArray(R"({"w":"ging"})") << QStringList() << false;
        QTest::newRow("two tags, one old") << QByteArray(R"({"w":"ging","tags":"rare&&old"})")
                                           << QStringList{"rare", "old"} << true;
        QTest::newRow("duplicate tag") << QByteArray(R"({"w":"ging","tags":"old&&rare&&old"})")
                                       << QStringList{"old", "rare"} << true;
        QTest::newRow("empty tags") << QByteArray(R"({"w":"ging","tags":""})") << QStringList{""} << false;
    }

    void readsForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, tags);
        QFETCH(bool, obsolete);
        const WordForm f = form(QStringLiteral("gehen__Verb"), json.constData());
        QCOMPARE(f.tags(), tags);
        QCOMPARE(f.isObsolete(), obsolete);
        QCOMPARE(f.w(), u"ging");
    }

    // Nine keys go in and attributes() holds nine, so w and the unnamed zuInf are kept as well.
    // prn, num, cas, gndr and inf also have their own accessors.
    void keepsEveryAttribute()
    {
        const WordPosPtr wordPos = posWithFormLex(QStringLiteral("gehen__Verb"));
        const WordForm f = WordForm::fromJSON(
            wordPos, boost::json::parse(R"({"w":"ginge","tns":"Past","mood":"Subjunctive","prn":"First","num":"S",)"
                                        R"("cas":"N","gndr":"M","inf":"Weak","zuInf":"zu gehen"})"));
        QCOMPARE(f.wordPos(), wordPos);
        QCOMPARE(f.prn(), u"First");
        QCOMPARE(f.num(), u"S");
        QCOMPARE(f.cas(), u"N");
        QCOMPARE(f.gndr(), u"M");
        QCOMPARE(f.inf(), u"Weak");
        QCOMPARE(f.attributes().value(QStringLiteral("mood")), u"Subjunctive");
        QCOMPARE(f.attributes().value(QStringLiteral("zuInf")), u"zu gehen");
        QCOMPARE(f.attributes().size(), 9);
    }

    // Every value must be a string. A number, null, boolean, list or map under any key throws
    // JsonFormatError, including unknown keys and tags, and so does a top-level value that is not
    // an object.
    void rejectsNonTextValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("number") << QByteArray(R"({"w":"a","num":1})");
        QTest::newRow("null") << QByteArray(R"({"w":null})");
        QTest::newRow("boolean in an extra key") << QByteArray(R"({"w":"a","ungebr":true})");
        QTest::newRow("list") << QByteArray(R"({"w":"a","tns":["Past"]})");
        QTest::newRow("map") << QByteArray(R"({"w":"a","x":{}})");
        QTest::newRow("tags number") << QByteArray(R"({"w":"a","tags":3})");
        QTest::newRow("not an object") << QByteArray(R"("a")");
    }

    void rejectsNonTextValues()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonFormatError, form(QStringLiteral("a__Verb"), json.constData()));
    }

    // Verbs with both prn and num get a pronoun, adjectives get an article, and Weak adjectives
    // get an empty but present leading word. The polite form, a missing num or case, a plural with
    // gender, a singular without gender, and any noun get none.
    void leading_data()
    {
        QTest::addColumn<QString>("formLex");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("leading"); // "-" for none
        const QString verb = QStringLiteral("gehen__Verb");
        const QString adj = QStringLiteral("schön__Adj");
        QTest::newRow("verb FirstS") << verb << QByteArray(R"({"prn":"First","num":"S"})") << "ich";
        QTest::newRow("verb SecondS") << verb << QByteArray(R"({"prn":"Second","num":"S"})") << "du";
        QTest::newRow("verb SecondP") << verb << QByteArray(R"({"prn":"Second","num":"P"})") << "ihr";
        QTest::newRow("verb ThirdS") << verb << QByteArray(R"({"prn":"Third","num":"S"})") << "er/sie/es";
        QTest::newRow("verb ThirdP") << verb << QByteArray(R"({"prn":"Third","num":"P"})") << "sie";
        QTest::newRow("verb FirstP") << verb << QByteArray(R"({"prn":"First","num":"P"})") << "wir";
        QTest::newRow("verb polite") << verb << QByteArray(R"({"prn":"SecondPolite","num":"S"})") << "-";
        QTest::newRow("verb without num") << verb << QByteArray(R"({"prn":"First"})") << "-";
        QTest::newRow("adj weak") << adj << QByteArray(R"({"inf":"Weak","num":"S","cas":"N","gndr":"M"})") << "";
        QTest::newRow("adj weak plural") << adj << QByteArray(R"({"inf":"Weak","num":"P","cas":"G"})") << "";
        QTest::newRow("adj without case") << adj << QByteArray(R"({"inf":"Strong","num":"S","gndr":"M"})") << "-";
        QTest::newRow("adj plural with gender") << adj << QByteArray(R"({"inf":"Strong","num":"P","cas":"G","gndr":"M"})")
                                                << "-";
        QTest::newRow("adj singular without gender") << adj << QByteArray(R"({"inf":"Strong","num":"S","cas":"G"})")
                                                     << "-";
        QTest::newRow("noun") << QStringLiteral("Haus__Subs")
                              << QByteArray(R"({"inf":"Strong","num":"S","cas":"N","gndr":"N","prn":"First"})") << "-";
        // A formLex naming both an adjective and a verb uses the pronoun when prn is set and
        // otherwise falls back to the article, here Strong nominative feminine.
        QTest::newRow("verb and adj, person") << QStringLiteral("fest__Adj | fest__Verb")
                                              << QByteArray(R"({"prn":"Second","num":"S","inf":"Strong","cas":"N"})")
                                              << "du";
        QTest::newRow("verb and adj, no person") << QStringLiteral("fest__Adj | fest__Verb")
                                                 << QByteArray(R"({"num":"S","inf":"Strong","cas":"N","gndr":"F"})")
                                                 << "die";

        // The whole article table.
        const QStringList strongS{"der", "die", "das", "des", "der", "des", "dem", "der", "dem", "den", "die", "das"};
        const QStringList mixedS{"ein", "eine", "ein", "eines", "einer", "eines", "einem", "einer", "einem", "einen", "eine", "ein"};
        const QStringList strongP{"die", "der", "den", "die"};
        const QStringList mixedP{"(keine)", "(keiner)", "(keinen)", "(keine)"};
        const QStringList cases{"N", "G", "D", "A"};
        const QStringList genders{"M", "F", "N"};
        // Singular tables are indexed case*3+gender, with cases in the order N,G,D,A and genders
        // in the order M,F,N. Strong dative feminine, for example, is c=2 and g=1, index 7, which
        // gives der. Plural tables use the case index alone.
        for (int c = 0; c < 4; ++c) {
            for (int g = 0; g < 3; ++g) {
                for (const auto &[inf, table] : {std::pair{"Strong", strongS}, std::pair{"Mixed", mixedS}}) {
                    const QString json = QStringLiteral(R"({"inf":"%1","num":"S","cas":"%2","gndr":"%3"})")
                                             .arg(inf, cases[c], genders[g]);
                    // Row names come out like StrongSDF or MixedPA, built by addRow's printf-style
                    // format.
                    QTest::addRow("%sS%s%s", inf, qPrintable(cases[c]), qPrintable(genders[g]))
                        << adj << json.toUtf8() << table[c * 3 + g];
                }
            }
            for (const auto &[inf, table] : {std::pair{"Strong", strongP}, std::pair{"Mixed", mixedP}}) {
                const QString json = QStringLiteral(R"({"inf":"%1","num":"P","cas":"%2"})").arg(inf, cases[c]);
                QTest::addRow("%sP%s", inf, qPrintable(cases[c])) << adj << json.toUtf8() << table[c];
            }
        }
    }

    void leading()
    {
        QFETCH(QString, formLex);
        QFETCH(QByteArray, json);
        QFETCH(QString, leading);
        QCOMPARE(form(formLex, json.constData()).leading().value_or(QStringLiteral("-")), leading);
    }

    // Without a gndr key a form belongs to the empty Other category and counts as null in the
    // section. An explicit empty gender also belongs to Other but is not null, and an unknown
    // value belongs to no category.
    void categoryMembership_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("genders"); // the gender categories the form belongs to
        QTest::addColumn<bool>("nullInSection");
        QTest::newRow("no gender") << QByteArray(R"({"w":"a"})") << QStringList{""} << true;
        QTest::newRow("empty gender") << QByteArray(R"({"w":"a","gndr":""})") << QStringList{""} << false;
        QTest::newRow("masculine") << QByteArray(R"({"w":"a","gndr":"M"})") << QStringList{"M"} << false;
        QTest::newRow("unknown gender") << QByteArray(R"({"w":"a","gndr":"X"})") << QStringList() << false;
    }

    void categoryMembership()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, genders);
        QFETCH(bool, nullInSection);
        QObject owner;
        const QList<FormCategoryFilterSection *> sections = FormCategoryFilterSection::allSubsSections(&owner);
        // Noun sections start with gender, as the noun row of sectionTables also shows.
        const FormCategoryFilterSection *gender = sections[0];
        QCOMPARE(gender->key(), u"gndr");
        const WordForm f = form(QStringLiteral("Haus__Subs"), json.constData());
        QStringList belongs;
        for (const FormCategory *c : gender->categories()) {
            if (f.belongsToCategory(*c))
                belongs.append(c->value());
        }
        QCOMPARE(belongs, genders);
        QCOMPARE(f.isNullInSection(*gender), nullInSection);
    }

    // Each row is the full describe() output of one part of speech's sections, in the order they
    // are built. An entry such as =Other is a category whose value is empty.
    void sectionTables_data()
    {
        QTest::addColumn<int>("kind"); // 0 verb, 1 adjective, 2 noun
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("verb") << 0
                              << QStringList{
                                     "tns|Tense|fill+always|Present=Present;Past=Past;Perfect=Perfect;"
                                     "PastPerfectTense=Past Perfect;Future=Future I;FuturePerfect=Future II",
                                     "mood|Mood|always|Imperative=Imperative;Indicative=Indicative;"
                                     "Quotative=Subjunctive I;Subjunctive=Subjunctive II",
                                     "voi|Passive||Active=Active;Passive=Passive",
                                     "hnsatz|Syntax|empty|Haupt=Main Clause;Neben=Subordinate Clause",
                                     "prn|Person|hide|First=1st Person;Second=2nd Person;Third=3rd Person;"
                                     "SecondPolite=Polite",
                                     "num|Plural|hide|S=Singular;P=Plural"};
        QTest::newRow("adjective") << 1
                                   << QStringList{
                                          "deg|Comparative|fill+always|Positive=Positive;Comparative=Comparative;"
                                          "Superlative=Superlative",
                                          "inf|Determiner|always|Weak=Zero Article;Strong=Definite Articles;"
                                          "Mixed=Other Determiners",
                                          "num|Plural||S=Singular;P=Plural",
                                          "gndr|Gender|empty|M=Masculine;F=Feminine;N=Neuter;=Other",
                                          "cas|Case|hide|N=Nominative;G=Genitive;D=Dative;A=Accusative"};
        QTest::newRow("noun") << 2
                              << QStringList{"gndr|Gender|empty|M=Masculine;F=Feminine;N=Neuter;=Other",
                                             "num|Plural|always|S=Singular;P=Plural",
                                             "cas|Case|always|N=Nominative;G=Genitive;D=Dative;A=Accusative"};
    }

    void sectionTables()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, sections);
        QObject owner;
        const QList<FormCategoryFilterSection *> built =
            kind == 0 ? FormCategoryFilterSection::allVerbSections(&owner)
            : kind == 1 ? FormCategoryFilterSection::allAdjSections(&owner)
                        : FormCategoryFilterSection::allSubsSections(&owner);
        QStringList described;
        for (const FormCategoryFilterSection *s : built) {
            // Newly built sections hold no counts until forms are grouped into them.
            QCOMPARE(s->itemCount(), 0);
            QVERIFY(s->categoriesWithItems().isEmpty());
            described.append(describe(s));
        }
        QCOMPARE(described, sections);
    }

    // Each row lists the selected values per key, in selectedFilterTags order, which differs from
    // the section tables: voi comes before mood, and noun genders come as M,N,F. single holds the
    // titles of categories that are the only selected value in their section.
    void defaultSelections_data()
    {
        QTest::addColumn<QString>("formLex");
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QStringList>("single");
        QTest::newRow("verb") << "gehen__Verb"
                              << QStringList{"tns=Present,Past,Perfect,PastPerfectTense,Future,FuturePerfect",
                                             "voi=Active,Passive", "mood=Imperative,Indicative,Quotative,Subjunctive",
                                             "hnsatz=Haupt", "prn=First,Second,Third,SecondPolite", "num=S"}
                              << QStringList{"Main Clause", "Singular"};
        // When formLex names both an adjective and a verb, the verb defaults are the ones used.
        QTest::newRow("verb before adjective") << "fest__Adj | fest__Verb"
                                               << QStringList{"tns=Present,Past,Perfect,PastPerfectTense,Future,FuturePerfect",
                                                              "voi=Active,Passive",
                                                              "mood=Imperative,Indicative,Quotative,Subjunctive",
                                                              "hnsatz=Haupt", "prn=First,Second,Third,SecondPolite", "num=S"}
                                               << QStringList{"Main Clause", "Singular"};
        QTest::newRow("adjective") << "schön__Adj"
                                   << QStringList{"deg=Positive,Comparative,Superlative", "inf=Weak,Strong,Mixed", "num=S",
                                                  "gndr=M,F,N,", "cas=N,G,D,A"}
                                   << QStringList{"Singular"};
        QTest::newRow("noun") << "Haus__Subs" << QStringList{"num=S,P", "gndr=M,N,F,", "cas=N,G,D,A"} << QStringList();
    }

    void defaultSelections()
    {
        QFETCH(QString, formLex);
        QFETCH(QStringList, selection);
        QFETCH(QStringList, single);
        // The view model is built from formLex alone; forms are handed in later.
        WordFormsViewModel vm(formLex);
        QStringList shown;
        for (const auto &[key, selected] : vm.selectedFilterTags())
            shown.append(key + u'=' + selected.join(u','));
        QCOMPARE(shown, selection);

        // With no forms: nothing listed, nothing counted, the conditions still listed.
        vm.groupFormItems({});
        QVERIFY(vm.groupAndFilterItems({}).empty());
        for (const FormCategoryFilterSection *s : vm.filterSections())
            QCOMPARE(s->itemCount(), 0);
        QStringList titles;
        // single categories come from the selection alone, so they are listed even with no forms.
        for (const FormCategory *c : vm.singleFilterCategories())
            titles.append(c->title());
        QCOMPARE(titles, single);
    }

    // Each row applies its changes in order and then compares the whole filtered tree. In these
    // rows the sections flagged hide (verb prn and num, adjective cas) never add a heading level,
    // while the always-flagged ones keep their heading even with one value left.
    void grouping_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QList<Change>>("changes");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("single");

        const QString verbs = QStringLiteral("verb_forms.json");
        // Clause type and number each have a single selected value, so they add no level and
        // appear in single.
        QTest::newRow("verb defaults")
            << verbs << QList<Change>()
            << "Present{Imperative{Active{geh!}},Indicative{Active{gehe,gehst,geht,gehen(Sie)},Passive{wird gegangen}}},"
               "Past{Indicative{Active{ging}}}"
            << QStringList{"Haupt", "S"};
        // Selecting Neben as well adds a Haupt/Neben level wherever forms carry a clause type, and
        // hnsatz leaves single. The imperative branch, which has no clause type, stays without
        // that level.
        QTest::newRow("verb with subordinate clauses")
            << verbs << QList<Change>{{true, "hnsatz", "Neben"}}
            << "Present{Imperative{Active{geh!}},Indicative{Active{Haupt{gehe,gehst,geht,gehen(Sie)},Neben{dass gehe}},"
               "Passive{Haupt{wird gegangen}}}},Past{Indicative{Active{Haupt{ging}}}}"
            << QStringList{"S"};
        // With only Passive left, the voice level disappears and Passive joins single, yet mood
        // still shows its Indicative heading.
        QTest::newRow("verb passive only")
            << verbs << QList<Change>{{false, "voi", "Active"}}
            << "Present{Indicative{wird gegangen}}" << QStringList{"Passive", "Haupt", "S"};
        // Tense keeps the Present heading with one value left, which matches the always flag of
        // the tense section.
        QTest::newRow("verb present only keeps its heading")
            << verbs
            << QList<Change>{{false, "tns", "Past"}, {false, "tns", "Perfect"}, {false, "tns", "PastPerfectTense"},
                             {false, "tns", "Future"}, {false, "tns", "FuturePerfect"}}
            << "Present{Imperative{Active{geh!}},Indicative{Active{gehe,gehst,geht,gehen(Sie)},Passive{wird gegangen}}}"
            << QStringList{"Haupt", "S"};
        // Two numbers are selected but no number level appears, because verb num is flagged hide;
        // the plural forms follow the singular ones in one list.
        QTest::newRow("verb singular then plural")
            << verbs << QList<Change>{{true, "num", "P"}, {false, "mood", "Imperative"}, {false, "voi", "Passive"}}
            << "Present{Indicative{gehe,gehst,geht,gehen(Sie),gehen(wir),gehen(sie)}},Past{Indicative{ging}}"
            << QStringList{"Active", "Haupt"};
        // Deselecting the only selected number has no effect, so both the picture and single equal
        // the defaults.
        QTest::newRow("verb last value stays") << verbs << QList<Change>{{false, "num", "S"}}
                                               << "Present{Imperative{Active{geh!}},Indicative{Active{gehe,gehst,geht,"
                                                  "gehen(Sie)},Passive{wird gegangen}}},Past{Indicative{Active{ging}}}"
                                               << QStringList{"Haupt", "S"};

        const QString adjectives = QStringLiteral("adj_forms.json");
        // The gender groups include ∅ for the form in the Other category, and no case level
        // appears.
        QTest::newRow("adjective defaults")
            << adjectives << QList<Change>()
            << "Positive{Weak{M{schöner}},Strong{M{schöne,schönen},F{schöne(f)},∅{schön(x)}},Mixed{schön(m),schönes}},"
               "Comparative{Strong{M{schönere}}}"
            << QStringList{"S"};
        // Deselecting the empty value drops the ∅ group together with its form.
        QTest::newRow("adjective without other genders")
            << adjectives << QList<Change>{{false, "gndr", ""}}
            << "Positive{Weak{M{schöner}},Strong{M{schöne,schönen},F{schöne(f)}},Mixed{schön(m),schönes}},"
               "Comparative{Strong{M{schönere}}}"
            << QStringList{"S"};
        // Selecting P adds an S/P level under each determiner, and num leaves single because two
        // values are now selected. Deselecting Comparative removes that degree's branch.
        QTest::newRow("adjective plural too")
            << adjectives << QList<Change>{{true, "num", "P"}, {false, "deg", "Comparative"}}
            << "Positive{Weak{S{M{schöner}}},Strong{S{M{schöne,schönen},F{schöne(f)},∅{schön(x)}},P{schönen(pl)}},"
               "Mixed{S{schön(m),schönes}}}"
            << QStringList();

        // Noun number and case both form levels, and both carry the always flag in the noun
        // section table.
        QTest::newRow("noun defaults")
            << QStringLiteral("noun_forms.json") << QList<Change>()
            << "S{N{Haus},G{Hauses},D{Haus(e)},A{Haus(A)}},P{N{Häuser},D{Häusern}}" << QStringList();
        QTest::newRow("noun singular only")
            << QStringLiteral("noun_forms.json") << QList<Change>{{false, "num", "P"}, {false, "cas", "G"}}
            << "S{N{Haus},D{Haus(e)},A{Haus(A)}}" << QStringList(); // its one number is still a heading
    }

    void grouping()
    {
        QFETCH(QString, fixture);
        QFETCH(QList<Change>, changes);
        QFETCH(QString, picture);
        QFETCH(QStringList, single);
        // The helpers are reached through :: because the fetched variables reuse their names.
        const Fixture f = ::fixture(fixture);
        WordFormsViewModel vm(f.formLex);
        for (const Change &c : changes)
            vm.changeSelectedFilter(c.selected, c.key, c.value);
        QCOMPARE(::picture(vm.groupAndFilterItems(f.forms)), picture);
        QCOMPARE(values(vm.singleFilterCategories()), single);
    }

    void verbMoodWithoutClauseStays()
    {
        // An imperative branch has no clause type, so the clause filter passes it untouched, while
        // forms without a clause type drop out of a branch where others carry one.
        const QString formLex = QStringLiteral("gehen__Verb");
        const QList<WordForm> forms{
            form(formLex, R"({"w":"geh!","tns":"Present","mood":"Imperative","voi":"Active","prn":"Second","num":"S"})"),
            form(formLex, R"({"w":"gehe","tns":"Present","mood":"Indicative","voi":"Active","hnsatz":"Haupt","prn":"First","num":"S"})"),
            form(formLex, R"({"w":"gehst","tns":"Present","mood":"Indicative","voi":"Active","prn":"Second","num":"S"})"),
        };
        WordFormsViewModel vm(formLex);
        // gehst has no hnsatz while gehe has Haupt, so only gehe remains under Indicative. geh!
        // remains because no imperative form carries a clause type.
        QCOMPARE(picture(vm.groupAndFilterItems(forms)), u"Present{Imperative{Active{geh!}},Indicative{Active{gehe}}}");
    }

    void counting()
    {
        const Fixture f = fixture(QStringLiteral("adj_forms.json"));
        // Deselecting Positive first shows that the counts ignore the selection.
        WordFormsViewModel vm(f.formLex);
        vm.changeSelectedFilter(false, QStringLiteral("deg"), QStringLiteral("Positive")); // counts ignore the selection
        vm.groupFormItems(f.forms);
        vm.groupFormItems(f.forms); // a recount starts from zero
        QStringList counts;
        for (const FormCategoryFilterSection *s : vm.filterSections()) {
            QStringList perCategory;
            for (const FormCategory *c : s->categories())
                perCategory.append(QString::number(c->itemCount()));
            counts.append(s->key() + u'=' + QString::number(s->itemCount()) + u':' + perCategory.join(u','));
        }
        // All nine adjective forms are counted in every section, and the per-category counts
        // follow section order. For example, deg is 8 Positive, 1 Comparative and 0 Superlative,
        // and gndr is 4 M, 1 F, 0 N and 4 Other, which again totals 9.
        QCOMPARE(counts, QStringList({"deg=9:8,1,0", "inf=9:1,6,2", "num=9:8,1", "gndr=9:4,1,0,4", "cas=9:6,1,1,1"}));
        // categoriesWithItems skips categories with a count of zero, so Superlative and Neuter
        // drop out and section order is kept.
        QCOMPARE(values(vm.filterSections()[0]->categoriesWithItems()), QStringList({"Positive", "Comparative"}));
        QCOMPARE(values(vm.filterSections()[3]->categoriesWithItems()), QStringList({"M", "F", ""}));
    }

    void changeNotifiesUntilDisposed()
    {
        WordFormsViewModel vm(QStringLiteral("gehen__Verb"));
        QSignalSpy spy(&vm, &WordFormsViewModel::changed);
        // changed fires on every call, even when the selection stays the same: selecting P twice
        // gives two signals.
        vm.changeSelectedFilter(true, QStringLiteral("num"), QStringLiteral("P"));
        vm.changeSelectedFilter(true, QStringLiteral("num"), QStringLiteral("P"));
        QCOMPARE(spy.size(), 2);
        QVERIFY(vm.isSelected(QStringLiteral("num"), QStringLiteral("P")));
        // Index 5 is num in the verb's selectedFilterTags order, and P is appended after S.
        QCOMPARE(vm.selectedFilterTags().at(5).second, QStringList({"S", "P"}));

        // Deselecting the last clause value still emits changed, but Haupt stays selected.
        vm.changeSelectedFilter(false, QStringLiteral("hnsatz"), QStringLiteral("Haupt"));
        QCOMPARE(spy.size(), 3);
        QVERIFY(vm.isSelected(QStringLiteral("hnsatz"), QStringLiteral("Haupt")));

        // After dispose() neither changeSelectedFilter nor setForms emits, yet the deselection of
        // S is still applied because P remains selected.
        vm.dispose();
        vm.changeSelectedFilter(false, QStringLiteral("num"), QStringLiteral("S"));
        vm.setForms({});
        QCOMPARE(spy.size(), 3);
        QVERIFY(!vm.isSelected(QStringLiteral("num"), QStringLiteral("S")));
    }

    void nodeListModelShowsTheTree()
    {
        const Fixture f = fixture(QStringLiteral("verb_forms.json"));
        WordFormsViewModel vm(f.formLex);
        WordFormNodeListModel tree;
        tree.setNodes(vm.groupAndFilterItems(f.forms));
        // The top level holds tense bands that fill the row; the next level holds mood tiles
        // rather than forms.
        QVERIFY(tree.fillsRow());
        QVERIFY(!tree.holdsForms());
        QCOMPARE(tree.rowCount(), 2);
        QCOMPARE(text(tree, 1, "title"), u"Past");

        // Past > Indicative > Active > ging
        WordFormNodeListModel *past = level(tree, 1);
        QVERIFY(!past->fillsRow() && !past->holdsForms()); // mood tiles
        // Past has one mood and one voice group, so index 0 twice reaches the table that holds
        // ging.
        WordFormNodeListModel *gingTable = level(*level(*past, 0), 0);
        QVERIFY(gingTable->holdsForms());
        QCOMPARE(text(*gingTable, 0, "w"), u"ging");
        QCOMPARE(text(*gingTable, 0, "leading"), u"ich");
        // The verb fixture marks ging as obsolete, so the obsolete flag is set and accessibleText
        // appends Obsolete after the leading pronoun and the word.
        QVERIFY(gingTable->data(gingTable->index(0), role(*gingTable, "isObsolete")).toBool());
        QCOMPARE(text(*gingTable, 0, "accessibleText"), u"ich ging Obsolete");

        // Present > Indicative > Passive > wird gegangen: its words apart, so they wrap between them.
        WordFormNodeListModel *passive = level(*level(*level(tree, 0), 1), 1);
        QCOMPARE(passive->data(passive->index(0), role(*passive, "words")).toStringList(),
                 QStringList({"wird", "gegangen"}));
        // The pronoun matches the Third/S row of the leading test.
        QCOMPARE(text(*passive, 0, "leading"), u"er/sie/es");
    }

    // A change of the selection moves only the rows that change; what stays keeps its model.
    void nodeListModelChangesRowByRow()
    {
        const Fixture f = fixture(QStringLiteral("verb_forms.json"));
        WordFormsViewModel vm(f.formLex);
        WordFormNodeListModel tree;
        tree.setNodes(vm.groupAndFilterItems(f.forms));
        WordFormNodeListModel *present = level(tree, 0);
        WordFormNodeListModel *indicative = level(*present, 1);
        // Spies on the top model and on the child models that are kept show whether setNodes
        // resets a model or only edits its rows.
        QSignalSpy treeReset(&tree, &QAbstractItemModel::modelReset);
        QSignalSpy treeRemoved(&tree, &QAbstractItemModel::rowsRemoved);
        QSignalSpy presentRemoved(present, &QAbstractItemModel::rowsRemoved);
        QSignalSpy indicativeReset(indicative, &QAbstractItemModel::modelReset);

        // Deselecting the past removes its band alone.
        vm.changeSelectedFilter(false, QStringLiteral("tns"), QStringLiteral("Past"));
        tree.setNodes(vm.groupAndFilterItems(f.forms));
        QCOMPARE(treeReset.size(), 0);
        // One rowsRemoved and no reset, and level 0 still returns the same Present model pointer.
        QCOMPARE(treeRemoved.size(), 1);
        QCOMPARE(tree.rowCount(), 1);
        QCOMPARE(level(tree, 0), present);

        // Dropping the imperative removes one tile; the indicative one keeps its model.
        vm.changeSelectedFilter(false, QStringLiteral("mood"), QStringLiteral("Imperative"));
        tree.setNodes(vm.groupAndFilterItems(f.forms));
        // Present loses its Imperative tile by a row removal, and the Indicative model moves to
        // row 0 unchanged.
        QCOMPARE(presentRemoved.size(), 1);
        QCOMPARE(level(*present, 0), indicative);

        // One voice left: its heading goes, so that level turns from tiles into a table at once.
        vm.changeSelectedFilter(false, QStringLiteral("voi"), QStringLiteral("Active"));
        tree.setNodes(vm.groupAndFilterItems(f.forms));
        // Once the level changes from groups to forms, the kept Indicative model is reset once
        // instead of having its rows edited.
        QCOMPARE(indicativeReset.size(), 1);
        QVERIFY(indicative->holdsForms());
        QCOMPARE(text(*indicative, 0, "w"), u"wird gegangen");

        // Selecting it again brings the headings back, in the section's order.
        vm.changeSelectedFilter(true, QStringLiteral("voi"), QStringLiteral("Active"));
        vm.changeSelectedFilter(true, QStringLiteral("num"), QStringLiteral("P"));
        tree.setNodes(vm.groupAndFilterItems(f.forms));
        // With both voices selected again, Active comes first in voi section order. Because P is
        // selected too, the Active table lists the singular forms followed by the plural ones.
        QCOMPARE(indicative->rowCount(), 2);
        QCOMPARE(text(*indicative, 0, "title"), u"Active");
        QStringList active;
        WordFormNodeListModel *activeTable = level(*indicative, 0);
        for (int i = 0; i < activeTable->rowCount(); ++i)
            active.append(text(*activeTable, i, "w"));
        QCOMPARE(active, QStringList({"gehe", "gehst", "geht", "gehen(Sie)", "gehen(wir)", "gehen(sie)"}));
    }
};

QTEST_GUILESS_MAIN(TestWordForms)
#include "tst_word_forms.moc"
