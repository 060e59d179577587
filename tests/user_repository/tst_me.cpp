// The user record: the recent-lookup history, the identities, the JSON round trip.
#include "models/json_writer.h"
#include "models/me.h"
#include "models/word.h"
#include "support/record_json_generator.h"
#include "util/json_format_error.h"

#include <QtTest>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace json = boost::json;

namespace {

// JSON written with single quotes, to keep the tables readable.
json::value j(const char *text)
{
    // Every single quote becomes a double quote before parsing, so a table value can never hold an
    // apostrophe: "{'_id':'u'}" is read as {"_id":"u"}. The throwing overload of parse is used, so
    // a broken table row ends the test with an exception.
    return json::parse(QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')).toStdString());
}

// Writes the records with keys in the fixed order wordId, count, lastLookedUpAt, so each row's
// expected text must list its keys in that order to compare equal.
QString recordsText(const Me &me)
{
    json::array out;
    for (const MeLookupRecord &r : me.lookupRecords())
        out.push_back(json::object{{"wordId", r.wordId.toStdString()}, {"count", r.count}, {"lastLookedUpAt", r.lastLookedUpAt}});
    return QString::fromStdString(json::serialize(out));
}

// The record as the user repository caches it; none when the reader refuses the text.
std::optional<std::string> cachedForm(const std::string &text)
{
    // The error-code overload keeps text the parser refuses from throwing. Such input yields
    // nullopt, as does a shape that Me::fromJSON rejects.
    boost::system::error_code ec;
    const json::value v = json::parse(text, ec);
    if (ec)
        return std::nullopt;
    try {
        // Parses, rebuilds through toJson and writes with JsonWriter; this is the text the cache
        // test feeds back in.
        return JsonWriter::serialize(Me::fromJSON(v).toJson());
    } catch (const JsonFormatError &) {
        return std::nullopt;
    }
}

// Sends the expected text through the same parse and serialize as the actual value, so spacing and
// number formatting cannot differ between the two sides of a comparison.
QString canonical(const char *text)
{
    return QString::fromStdString(json::serialize(j(text)));
}

} // namespace

class TstMe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupRecords_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("records");
        QTest::newRow("no lookups") << "{'_id':'u'}" << "[]";
        QTest::newRow("empty list") << "{'lookups':[]}" << "[]";
        // Eight lookups are listed, but only the first six by list position are read. 'g' is gone,
        // and 'a' keeps count 1 with time '8' because its second lookup is the eighth entry.
        QTest::newRow("only the first six count")
            << "{'lookups':[{'deEntryId':'a','at':'8'},{'deEntryId':'b','at':'7'},{'deEntryId':'c','at':'6'},"
               "{'deEntryId':'d','at':'5'},{'deEntryId':'e','at':'4'},{'deEntryId':'f','at':'3'},"
               "{'deEntryId':'g','at':'2'},{'deEntryId':'a','at':'1'}]}"
            << "[{'wordId':'a','count':1,'lastLookedUpAt':'8'},{'wordId':'b','count':1,'lastLookedUpAt':'7'},"
               "{'wordId':'c','count':1,'lastLookedUpAt':'6'},{'wordId':'d','count':1,'lastLookedUpAt':'5'},"
               "{'wordId':'e','count':1,'lastLookedUpAt':'4'},{'wordId':'f','count':1,'lastLookedUpAt':'3'}]";
        // A occurs first at t3 and again at t1. The count adds up to 2, while the time kept is
        // that of the first occurrence, t3.
        QTest::newRow("repeats counted, first time kept")
            << "{'lookups':[{'deEntryId':'A','at':'t3'},{'deEntryId':'B','at':'t2'},{'deEntryId':'A','at':'t1'}]}"
            << "[{'wordId':'A','count':2,'lastLookedUpAt':'t3'},{'wordId':'B','count':1,'lastLookedUpAt':'t2'}]";
        // The list has A before B, but B's later time puts it first, so records are sorted newest
        // first by time, not left in list order.
        QTest::newRow("ordered by time, not by list")
            << "{'lookups':[{'deEntryId':'A','at':'2026-01-01T00:00:00Z'},{'deEntryId':'B','at':'2026-02-01T00:00:00Z'}]}"
            << "[{'wordId':'B','count':1,'lastLookedUpAt':'2026-02-01T00:00:00Z'},"
               "{'wordId':'A','count':1,'lastLookedUpAt':'2026-01-01T00:00:00Z'}]";
        // Numeric times compare by value, so 10.5 sorts above 9; compared as texts, "9" would sort
        // above "10.5".
        QTest::newRow("numbers compare as numbers")
            << "{'lookups':[{'deEntryId':'A','at':9},{'deEntryId':'B','at':10.5}]}"
            << "[{'wordId':'B','count':1,'lastLookedUpAt':10.5},{'wordId':'A','count':1,'lastLookedUpAt':9}]";
        // C's time 'u' sorts above 't'. A and B are tied at 't' and stay in the order they were
        // first seen.
        QTest::newRow("equal times keep first-seen order")
            << "{'lookups':[{'deEntryId':'A','at':'t'},{'deEntryId':'B','at':'t'},{'deEntryId':'C','at':'u'}]}"
            << "[{'wordId':'C','count':1,'lastLookedUpAt':'u'},{'wordId':'A','count':1,'lastLookedUpAt':'t'},"
               "{'wordId':'B','count':1,'lastLookedUpAt':'t'}]";
        // Both lookups of A merge into one record with count 2. With one record there is nothing
        // to sort, so the missing time is written as null; two records where one lacks a time fail
        // instead.
        QTest::newRow("a single lookup needs no time")
            << "{'lookups':[{'deEntryId':'A'},{'deEntryId':'A'}]}" << "[{'wordId':'A','count':2,'lastLookedUpAt':null}]";
    }

    void lookupRecords()
    {
        QFETCH(QString, user);
        QFETCH(QString, records);
        const Me me = Me::fromJSON(j(user.toUtf8().constData()));
        QCOMPARE(recordsText(me), canonical(records.toUtf8().constData()));
    }

    void malformedRecordsFail_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("not an object") << "[]";
        QTest::newRow("id not a text") << "{'_id':5}";
        QTest::newRow("wordbookMap not an object") << "{'wordbookMap':[]}";
        QTest::newRow("auth not an object") << "{'auth':'x'}";
        // Lookups set to null throw, while a record with no lookups key at all reads as an empty
        // history.
        QTest::newRow("lookups null") << "{'lookups':null}";
        QTest::newRow("lookups not a list") << "{'lookups':{}}";
        QTest::newRow("lookup not an object") << "{'lookups':['a']}";
        QTest::newRow("lookup without entry id") << "{'lookups':[{'at':'t'}]}";
        // A missing time fails only once there are two records to order.
        QTest::newRow("two records, one without time") << "{'lookups':[{'deEntryId':'A','at':'t'},{'deEntryId':'B'}]}";
        // A text time and a number time cannot be compared, so sorting them is refused.
        QTest::newRow("times of mixed kinds") << "{'lookups':[{'deEntryId':'A','at':'t'},{'deEntryId':'B','at':3}]}";
        QTest::newRow("nickname not a text") << "{'auth':{'wx':{'nickname':3}}}";
        QTest::newRow("email not a text") << "{'auth':{'emailpass':{'email':true}}}";
        QTest::newRow("identity not an object") << "{'auth':{'wx':'li'}}";
    }

    void malformedRecordsFail()
    {
        QFETCH(QString, user);
        const json::value value = j(user.toUtf8().constData());
        QVERIFY_THROWS_EXCEPTION(JsonFormatError, Me::fromJSON(value));
    }

    void identities_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QVariant>("wechat");
        QTest::addColumn<QVariant>("email");
        QTest::addColumn<bool>("signedIn");
        const QVariant none;
        QTest::newRow("no auth") << "{}" << "" << none << none << false;
        QTest::newRow("empty auth") << "{'auth':{}}" << "" << none << none << false;
        // The wx nickname is null, so nickname() falls back to the e-mail address while
        // wechatNickname() stays empty.
        QTest::newRow("e-mail only, nickname null")
            << "{'auth':{'wx':{'nickname':null},'emailpass':{'email':'li@example.de'}}}" << "li@example.de" << none
            << QVariant(QStringLiteral("li@example.de")) << true;
        // The wx nickname wins over the e-mail whatever the key order inside auth.
        QTest::newRow("nickname before e-mail")
            << "{'auth':{'emailpass':{'email':'li@example.de'},'wx':{'nickname':'小李'}}}" << "小李"
            << QVariant(QStringLiteral("小李")) << QVariant(QStringLiteral("li@example.de")) << true;
        // Any entry in auth marks the user signed in, even one that carries neither a nickname nor
        // an e-mail; an empty auth object does not.
        QTest::newRow("identity without value") << "{'auth':{'wx':{}}}" << "" << none << none << true;
    }

    void identities()
    {
        QFETCH(QString, user);
        QFETCH(QString, nickname);
        QFETCH(QVariant, wechat);
        QFETCH(QVariant, email);
        QFETCH(bool, signedIn);
        const Me me = Me::fromJSON(j(user.toUtf8().constData()));
        // An absent optional becomes an invalid QVariant, which compares equal to the table's none
        // column.
        const auto asVariant = [](const std::optional<QString> &s) { return s ? QVariant(*s) : QVariant(); };
        QCOMPARE(me.nickname(), nickname);
        QCOMPARE(asVariant(me.wechatNickname()), wechat);
        QCOMPARE(asVariant(me.email()), email);
        QCOMPARE(me.isSignedIn(), signedIn);
    }

    void toJsonRoundTrip_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("written");
        // Keys come out as _id, lookups, wordbookMap, auth. The unknown key extra is dropped,
        // missing lookups become [], and missing wordbookMap and auth become null.
        QTest::newRow("anonymous without lookups")
            << "{'_id':'u1','extra':1}" << "{'_id':'u1','lookups':[],'wordbookMap':null,'auth':null}";
        // wordbookMap is absent here yet is written as {}, unlike the first row, where it is
        // written as null.
        QTest::newRow("lookups give an empty wordbook map")
            << "{'auth':{'wx':{'nickname':'n'}},'lookups':[{'deEntryId':'A','at':'t'}],'_id':'u2'}"
            << "{'_id':'u2','lookups':[{'deEntryId':'A','at':'t'}],'wordbookMap':{},'auth':{'wx':{'nickname':'n'}}}";
        // Seven lookups go in and all seven are written back, although only six of them become
        // records.
        QTest::newRow("all lookups written, not only six")
            << "{'_id':'u3','wordbookMap':{'k':1},'lookups':[{'deEntryId':'a','at':'7'},{'deEntryId':'b','at':'6'},"
               "{'deEntryId':'c','at':'5'},{'deEntryId':'d','at':'4'},{'deEntryId':'e','at':'3'},"
               "{'deEntryId':'f','at':'2'},{'deEntryId':'g','at':'1'}]}"
            << "{'_id':'u3','lookups':[{'deEntryId':'a','at':'7'},{'deEntryId':'b','at':'6'},{'deEntryId':'c','at':'5'},"
               "{'deEntryId':'d','at':'4'},{'deEntryId':'e','at':'3'},{'deEntryId':'f','at':'2'},"
               "{'deEntryId':'g','at':'1'}],'wordbookMap':{'k':1},'auth':null}";
    }

    void toJsonRoundTrip()
    {
        QFETCH(QString, user);
        QFETCH(QString, written);
        const Me me = Me::fromJSON(j(user.toUtf8().constData()));
        const json::object out = me.toJson();
        QCOMPARE(QString::fromStdString(json::serialize(out)), canonical(written.toUtf8().constData()));
        // Absent lookups come back as an empty list; everything else as it was.
        const Me back = Me::fromJSON(out);
        // Each part read back from the output matches, and a second toJson gives the same object,
        // so one pass reaches a fixed form.
        QCOMPARE(back.id(), me.id());
        QCOMPARE(back.wordbookMap(), me.wordbookMap());
        QCOMPARE(back.auth(), me.auth());
        QCOMPARE(recordsText(back), recordsText(me));
        QCOMPARE(back.toJson(), out);
    }

    // What the reader takes, the cache writes in a form it takes again, the same bytes from then on.
    void cachedFormReadsBack_data()
    {
        QTest::addColumn<QByteArray>("user");
        // The values 1e400 and -1e400 lie outside the double range. Whatever the reader makes of
        // them, the cached form it writes must read back unchanged.
        QTest::newRow("lookup time past the double range")
            << QByteArray("{\"lookups\":[{\"deEntryId\":\"a\",\"at\":1e400},{\"deEntryId\":\"b\",\"at\":-1e400}]}");
        QTest::newRow("wordbook map and identity values past it")
            << QByteArray("{\"wordbookMap\":{\"k1\":1e400},\"auth\":{\"wx\":{\"nickname\":\"n\",\"n\":[1e999]}}}");
        // The generator is built with 42 and supplies 300 further rows through user().
        testsupport::RecordJsonGenerator generator(42);
        for (int i = 0; i < 300; ++i)
            QTest::addRow("generated %d", i) << QByteArray::fromStdString(generator.user());
    }

    void cachedFormReadsBack()
    {
        QFETCH(QByteArray, user);
        const std::optional<std::string> first = cachedForm(user.toStdString());
        // Input the reader refuses has no cached form, so there is nothing to check.
        if (!first)
            return;
        const std::optional<std::string> second = cachedForm(*first);
        // The first cached form serves as the failure message, so a refused text shows exactly
        // what was written.
        QVERIFY2(second, first->c_str());
        // The second pass must yield the same bytes, and the records read from both passes must
        // match.
        QCOMPARE(QString::fromStdString(*second), QString::fromStdString(*first));
        const Me before = Me::fromJSON(json::parse(*first));
        QCOMPARE(recordsText(Me::fromJSON(json::parse(*second))), recordsText(before));
    }

    // A word matches when its _id is a key of wordbookMap. A word without _id never matches, and a
    // user without a map holds no word.
    void hasWordInWordbook()
    {
        const auto word = [](const char *text) { return Word::fromJSON(j(text)); };
        const WordPtr held = word("{'w':'Katze','_id':'k1','pl':[]}");
        const WordPtr other = word("{'w':'Hund','_id':'h1','pl':[]}");
        const WordPtr withoutId = word("{'w':'Maus','pl':[]}");

        const Me withMap = Me::fromJSON(j("{'wordbookMap':{'k1':{}}}"));
        QVERIFY(withMap.hasWordInWordbook(*held));
        QVERIFY(!withMap.hasWordInWordbook(*other));
        QVERIFY(!withMap.hasWordInWordbook(*withoutId));
        QVERIFY(!Me::fromJSON(j("{'_id':'u'}")).hasWordInWordbook(*held));
    }
};

QTEST_GUILESS_MAIN(TstMe)
#include "tst_me.moc"
