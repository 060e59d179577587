/*
 * Tests the word entry model: entries are read from JSON with Word::fromJSON and
 * WordPos::fromJSON, malformed ones are refused with JsonFormatError, and toJson writes them back
 * in a fixed key order. It also covers cachedAt times, part-of-speech and gender texts, forms
 * chips, and fetching a TTS URL through an injected service call. The small helpers build entries
 * from text, and FakeService records each call and answers with a configured reply. Tests that
 * depend on time set the clock through testsupport::setClock, and cleanup resets it after each
 * test. initTestCase must set the time zone before any time is parsed, because the expected local
 * times assume UTC+8.
 */
#include "i18n/s.h"
#include "support/doubles/settable_time_source.h"
#include "models/iso_time.h"
#include "models/word.h"
#include "platform/clock.h"
#include "util/json_format_error.h"

#include <QFile>
#include <QtTest>

#include <cstdlib>
#include <ctime>

namespace {

// Uses the throwing overload of boost::json::parse, so a typo in a test literal fails the test
// with an exception rather than giving an empty value.
boost::json::value parse(const char *text)
{
    return boost::json::parse(text);
}

// qFatal ends the whole run when a fixture cannot be opened, instead of failing only the test that
// asked for it.
boost::json::value fixture(const QString &name)
{
    QFile file(QStringLiteral(OV_FIXTURES_DIR "/words/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    const QByteArray bytes = file.readAll();
    // The string_view takes the byte count explicitly, so parsing never depends on a terminating
    // zero after the data.
    return boost::json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// Serializes compactly with keys in stored order, so comparing two texts also compares key order,
// not only content.
QString text(const boost::json::value &v)
{
    return QString::fromStdString(boost::json::serialize(v));
}

// boost::json::object keeps insertion order, so this list shows the exact order in which toJson
// wrote the keys.
QStringList keys(const boost::json::object &o)
{
    QStringList out;
    for (const auto &entry : o)
        out.append(QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())));
    return out;
}

// posJson is pasted inside the pl array and may hold several comma-separated objects; for example
// {"POS":"NOUN"} becomes {"w":"x","pl":[{"POS":"NOUN"}]}.
WordPtr wordWithPos(const char *posJson)
{
    return Word::fromJSON(parse((std::string(R"({"w":"x","pl":[)") + posJson + "]}").c_str()));
}

WordPosPtr pos(const char *json)
{
    return WordPos::fromJSON(parse(json));
}

// A stand-in for the catching service wrapper: records the calls and answers as configured.
struct FakeService
{
    // params holds the serialized object, so tests compare it as compact text such as
    // {"ttsId":"t1"}.
    struct Call
    {
        QString action;
        QString params;
    };
    QList<Call> calls;
    // An empty optional stands for a failed call; the same reply is returned on every call until a
    // test replaces it.
    std::optional<boost::json::value> reply;

    // The lambda captures this, so the FakeService must outlive every task made from the hook;
    // each test waits on the task with QCoro::waitFor while the service is still in scope.
    Word::ServiceCall hook()
    {
        return [this](const QString &action, boost::json::object params) -> QCoro::Task<std::optional<boost::json::value>> {
            calls.append({action, text(params)});
            co_return reply;
        };
    }
};

// Local wall-clock time that the TTS tests use as now; ages are measured back from it with
// addSecs.
const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0), Qt::LocalTime);

} // namespace

class TestWordModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A zone ahead of UTC, so local and zoned times differ.
        qputenv("TZ", "Asia/Shanghai");
        // tzset makes the C library reread TZ; without it, local-time conversions in this process
        // would keep the zone the process started with.
        tzset();
    }

    // Runs after every test function, so a clock fixed by one test never carries over into the
    // next.
    void cleanup()
    {
        testsupport::setClock(std::nullopt);
    }

    void readsMinimalEntry()
    {
        const WordPtr word = Word::fromJSON(parse(R"({"w":"Haus","pl":[]})"));
        QCOMPARE(word->w(), u"Haus");
        // Every optional field is absent after reading, and an empty pl gives empty cn and
        // firstPOSAbbr texts instead of failing.
        QVERIFY(!word->id() && !word->proun() && !word->hy() && !word->plform() && !word->lvl() && !word->unz()
                && !word->ttsUrl() && !word->ttsId() && !word->cachedAt() && !word->ttsUrlFetchedAt());
        QVERIFY(word->pl().isEmpty());
        QVERIFY(word->r().empty());
        QCOMPARE(word->cn(), QString());
        QCOMPARE(word->firstPOSAbbr(), QString());
    }

    void readsNullAsAbsent()
    {
        // An explicit null reads the same as a missing key, and a POS that is missing or null
        // becomes POS_other, which is written back as "".
        const WordPtr word = Word::fromJSON(parse(R"({"w":"a","pl":[{"POS":"verb"},{}],"_id":null,"r":null,"unz":null})"));
        QVERIFY(!word->id() && !word->unz());
        QVERIFY(word->r().empty());
        QCOMPARE(word->pl().size(), 2);
        QCOMPARE(word->pl()[0]->pos(), POS::POS_other);
        QCOMPARE(word->pl()[1]->pos(), POS::POS_other);
        QCOMPARE(word->toJson().at("pl").at(0).at("POS"), boost::json::value(""));
    }

    // Each row is valid JSON, so boost::json::parse succeeds and only fromJSON must throw; the
    // rows cover missing required w and pl, wrong types at each nesting level, and impossible
    // times.
    void rejectsMalformedEntry_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not an object") << QByteArray(R"(["w"])");
        QTest::newRow("w missing") << QByteArray(R"({"pl":[]})");
        QTest::newRow("w null") << QByteArray(R"({"w":null,"pl":[]})");
        QTest::newRow("w number") << QByteArray(R"({"w":3,"pl":[]})");
        QTest::newRow("pl missing") << QByteArray(R"({"w":"a"})");
        QTest::newRow("pl null") << QByteArray(R"({"w":"a","pl":null})");
        QTest::newRow("pl element text") << QByteArray(R"({"w":"a","pl":["NOUN"]})");
        QTest::newRow("_id number") << QByteArray(R"({"w":"a","pl":[],"_id":12})");
        QTest::newRow("unz text") << QByteArray(R"({"w":"a","pl":[],"unz":"true"})");
        QTest::newRow("r text") << QByteArray(R"({"w":"a","pl":[],"r":"x"})");
        QTest::newRow("cachedAt unparsable") << QByteArray(R"({"w":"a","pl":[],"cachedAt":"yesterday"})");
        // February 30 and hour 24 are refused rather than rolled over into the next month or day.
        QTest::newRow("cachedAt bad date") << QByteArray(R"({"w":"a","pl":[],"cachedAt":"2024-02-30T10:00:00"})");
        QTest::newRow("cachedAt bad hour") << QByteArray(R"({"w":"a","pl":[],"cachedAt":"2024-02-03T24:30:00"})");
        QTest::newRow("cachedAt bad zone") << QByteArray(R"({"w":"a","pl":[],"cachedAt":"2024-02-03T10:30:00+25:00"})");
        QTest::newRow("cachedAt number") << QByteArray(R"({"w":"a","pl":[],"cachedAt":1700000000})");
        // Outside the four-digit years once in local time (here eight hours east of UTC).
        QTest::newRow("cachedAt past 9999 locally") << QByteArray(R"({"w":"a","pl":[],"cachedAt":"9999-12-31T23:59:59-05:00"})");
        // 0001-01-01T00:00:00+09:00 is 0000-12-31T15:00 UTC, and 8 hours later in Shanghai that is
        // 23:00 on 0000-12-31, which is year 0 and so refused.
        QTest::newRow("cachedAt before year 1 locally") << QByteArray(R"({"w":"a","pl":[],"cachedAt":"0001-01-01T00:00:00+09:00"})");
        QTest::newRow("cachedAt year 0") << QByteArray(R"({"w":"a","pl":[],"cachedAt":"0000-06-01T00:00:00"})");
        // sourceC must be a whole number; 1.5 is refused rather than truncated.
        QTest::newRow("sourceC fraction") << QByteArray(R"({"w":"a","pl":[{"sourceC":1.5}]})");
        QTest::newRow("POS number") << QByteArray(R"({"w":"a","pl":[{"POS":1}]})");
        QTest::newRow("marks element number") << QByteArray(R"({"w":"a","pl":[{"marks":["a",2]}]})");
        QTest::newRow("eList element text") << QByteArray(R"({"w":"a","pl":[{"eList":["x"]}]})");
        QTest::newRow("phList element null") << QByteArray(R"({"w":"a","pl":[{"eList":[{"phList":[null]}]}]})");
        QTest::newRow("sentList not array") << QByteArray(R"({"w":"a","pl":[{"eList":[{"sentList":{}}]}]})");
        QTest::newRow("sentence de number") << QByteArray(R"({"w":"a","pl":[{"eList":[{"sentList":[{"de":1}]}]}]})");
    }

    void rejectsMalformedEntry()
    {
        QFETCH(QByteArray, json);
        // Only JsonFormatError passes; any other exception type from fromJSON fails the row.
        QVERIFY_THROWS_EXCEPTION(JsonFormatError, Word::fromJSON(boost::json::parse(json.toStdString())));
    }

    void roundTripKeepsEveryField()
    {
        const boost::json::value in = fixture(QStringLiteral("full_entry.json"));
        const WordPtr word = Word::fromJSON(in);
        // ttsUrlFetchedAt is never taken from a file, even when the fixture is complete.
        QVERIFY(!word->ttsUrlFetchedAt());
        QCOMPARE(word->pl().size(), 2);
        QCOMPARE(word->pl()[0]->pos(), POS::VERB_I);
        QCOMPARE(word->pl()[0]->sourceC(), 3);
        QCOMPARE(word->pl()[0]->eList()->at(0).sentList()->at(0).de(), u"Wir gehen nach Hause.");
        QCOMPARE(word->r().size(), 3u);

        // The fixture is written in the writer's key order, so the texts match exactly.
        const boost::json::object out = word->toJson();
        QCOMPARE(text(out), text(in));
        // A second round trip starts from the written object and checks that the output reads back
        // and writes the same text again.
        QCOMPARE(text(Word::fromJSON(out)->toJson()), text(in));
    }

    void writesEveryKeyInOrder()
    {
        // The entry has no cachedAt, so toJson writes the clock's current local time with
        // milliseconds; the clock is fixed here to make that text predictable.
        testsupport::setClock(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 67), Qt::LocalTime));
        Word word(QStringLiteral("Tür"));
        const boost::json::object out = word.toJson();
        // Every key is written even when empty: optional fields as null, and pl and r as empty
        // arrays.
        QCOMPARE(keys(out), QStringList({"w", "_id", "proun", "hy", "ttsUrl", "ttsId", "plform", "lvl", "unz", "pl",
                                          "cachedAt", "r"}));
        QCOMPARE(text(out), QStringLiteral(R"({"w":"Tür","_id":null,"proun":null,"hy":null,"ttsUrl":null,"ttsId":null,)"
                                           R"("plform":null,"lvl":null,"unz":null,"pl":[],"cachedAt":"2024-01-02T03:04:05.067","r":[]})"));
        // The time of writing is not kept in the entry.
        QVERIFY(!word.cachedAt());

        const boost::json::object posOut = pos("{}")->toJson();
        QCOMPARE(keys(posOut), QStringList({"formLex", "gndr", "POS", "part", "sourceC", "perfectHS", "unz", "marks", "eList"}));
        // POS is the only field of an empty WordPos that is written as a string ("") rather than
        // null.
        QCOMPARE(text(posOut), QStringLiteral(R"({"formLex":null,"gndr":null,"POS":"","part":null,"sourceC":null,)"
                                              R"("perfectHS":null,"unz":null,"marks":null,"eList":null})"));
        QCOMPARE(text(WordExpainItem().toJson()), QStringLiteral(R"({"cn":null,"phList":null,"sentList":null})"));
        QCOMPARE(text(PhraseSent().toJson()), QStringLiteral(R"({"cn":null,"de":null})"));
    }

    // The instant column is compared in epoch milliseconds, and the written column is the local
    // form without a zone.
    void cachedAtTimes_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("written");
        const QDateTime local(QDate(2024, 3, 5), QTime(10, 20, 30, 123), Qt::LocalTime);
        QTest::newRow("local, milliseconds") << "2024-03-05T10:20:30.123" << local << "2024-03-05T10:20:30.123";
        QTest::newRow("local, microseconds") << "2024-03-05T10:20:30.123456" << local << "2024-03-05T10:20:30.123456";
        QTest::newRow("zero microseconds dropped") << "2024-03-05T10:20:30.123000" << local << "2024-03-05T10:20:30.123";
        QTest::newRow("no fraction") << "2024-03-05T10:20:30" << local.addMSecs(-123) << "2024-03-05T10:20:30.000";
        // 02:20:30.123Z plus Shanghai's 8 hours gives 10:20:30.123 local. Likewise
        // 04:20:30.123+02:00 is 02:20:30.123 UTC, which is the same local time.
        QTest::newRow("utc") << "2024-03-05T02:20:30.123Z" << local << "2024-03-05T10:20:30.123";
        QTest::newRow("offset") << "2024-03-05T04:20:30.123+02:00" << local << "2024-03-05T10:20:30.123";
        QTest::newRow("space separator") << "2024-03-05 10:20:30.123" << local << "2024-03-05T10:20:30.123";
    }

    void cachedAtTimes()
    {
        QFETCH(QString, in);
        QFETCH(QDateTime, instant);
        QFETCH(QString, written);
        const WordPtr word = Word::fromJSON(parse(
            (R"({"w":"a","pl":[],"cachedAt":")" + in.toStdString() + R"("})").c_str()));
        QVERIFY(word->cachedAt());
        // Comparing epoch milliseconds drops the microseconds, so the microsecond rows match the
        // same instant as the millisecond row.
        QCOMPARE(word->cachedAt()->toMSecsSinceEpoch(), instant.toMSecsSinceEpoch());
        QCOMPARE(word->toJson().at("cachedAt"), boost::json::value(written.toStdString()));
    }

    void setCachedAtIsSeenByEveryHolder()
    {
        const WordPtr word = Word::fromJSON(parse(R"({"w":"a","pl":[],"cachedAt":"2024-03-05T10:20:30.123456"})"));
        // The QVariant holds a copy of the WordPtr, and the check below shows that this copy sees
        // setCachedAt made through the original.
        const QVariant routeArgument = QVariant::fromValue(word);
        const QDateTime at(QDate(2024, 7, 1), QTime(8, 0), Qt::LocalTime);
        word->setCachedAt(at);
        QCOMPARE(routeArgument.value<WordPtr>()->cachedAt(), at);
        // A new stamp drops the finer fraction read before.
        QCOMPARE(word->toJson().at("cachedAt"), boost::json::value("2024-07-01T08:00:00.000"));
    }

    void posHelper()
    {
        // Covers every integer from 0 to POS_other and checks that each value's JSON string maps
        // back to the same POS.
        for (int i = 0; i <= int(POS::POS_other); ++i) {
            const POS p = POS(i);
            QCOMPARE(POSHelper::fromPOSString(POSHelper::toJSONString(p)), p);
        }
        QCOMPARE(POSHelper::toJSONString(POS::VERB_T_I), u"VERB_T_I");
        QCOMPARE(POSHelper::toJSONString(POS::POS_other), QString());
        // Lower-case or null strings do not match any code and give POS_other, whose JSON string
        // is empty.
        QCOMPARE(POSHelper::fromPOSString(QStringLiteral("noun")), POS::POS_other);
        QCOMPARE(POSHelper::fromPOSString(std::nullopt), POS::POS_other);
        QCOMPARE(POSHelper::translationString(POS::VERB_MODAL), u"Modal verbs");
        QCOMPARE(POSHelper::translationString(POS::PROPN), u"Proper Noun");
        QCOMPARE(POSHelper::translationString(POS::POS_other), u"Other");
    }

    // The two texts differ on unknown letters: "M/X" keeps X in the abbreviation but leaves an
    // empty part in the full text, and letters without a slash give a joined abbreviation but an
    // empty full text.
    void genderTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("abbr");
        QTest::addColumn<QString>("full");
        QTest::newRow("absent") << QByteArray("{}") << "" << "";
        QTest::newRow("M") << QByteArray(R"({"gndr":"M"})") << "Masculine" << "Masculine";
        QTest::newRow("M/F") << QByteArray(R"({"gndr":"M/F"})") << "Masculine/Feminine" << "Masculine/Feminine";
        QTest::newRow("M/N") << QByteArray(R"({"gndr":"M/N"})") << "Masculine/Neuter" << "Masculine/Neuter";
        QTest::newRow("M/X") << QByteArray(R"({"gndr":"M/X"})") << "Masculine/X" << "Masculine/";
        QTest::newRow("letters joined") << QByteArray(R"({"gndr":"FN"})") << "FeminineNeuter" << "";
    }

    void genderTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, abbr);
        QFETCH(QString, full);
        const WordPosPtr p = WordPos::fromJSON(boost::json::parse(json.toStdString()));
        QCOMPARE(p->genderAbbrString(), abbr);
        QCOMPARE(p->genderString(), full);
    }

    void genderTextFollowsLanguage()
    {
        // The load order matters: the abbreviation is taken while zh is loaded, and en is restored
        // before the comparison so later tests see English texts again.
        QCoro::waitFor(S::load(QStringLiteral("zh")));
        const QString masculine = S::current().masculine();
        const QString abbr = pos(R"({"gndr":"M"})")->genderAbbrString();
        QCoro::waitFor(S::load(QStringLiteral("en")));
        QCOMPARE(abbr, masculine);
        QVERIFY(abbr != u"Masculine");
    }

    // Nouns and proper nouns show their gender (empty without one), while other parts of speech
    // show their name even when a gender is given. cn comes from the first explanation of the
    // first pl entry only.
    void entryTexts_data()
    {
        QTest::addColumn<QByteArray>("pl");
        QTest::addColumn<QString>("firstPOSAbbr");
        QTest::addColumn<QString>("cn");
        QTest::newRow("noun with genders") << QByteArray(R"({"POS":"NOUN","gndr":"M/F","eList":[{"cn":"老师"},{"cn":"x"}]})")
                                           << "Masculine/Feminine" << "老师";
        QTest::newRow("noun without gender") << QByteArray(R"({"POS":"NOUN"})") << "" << "";
        QTest::newRow("proper noun") << QByteArray(R"({"POS":"PROPN","gndr":"N"})") << "Neuter" << "";
        QTest::newRow("verb") << QByteArray(R"({"POS":"VERB","gndr":"M","eList":[]})") << "Verb" << "";
        // Two pl entries: a null cn in the first explanation gives an empty cn even though the
        // second entry has "y".
        QTest::newRow("explanation without text") << QByteArray(R"({"POS":"ADJ","eList":[{"cn":null}]},{"eList":[{"cn":"y"}]})")
                                                  << "Adjective" << "";
        QTest::newRow("unknown code") << QByteArray(R"({"POS":"XY"})") << "Other" << "";
    }

    void entryTexts()
    {
        QFETCH(QByteArray, pl);
        QFETCH(QString, firstPOSAbbr);
        QFETCH(QString, cn);
        const WordPtr word = wordWithPos(pl.constData());
        QCOMPARE(word->firstPOSAbbr(), firstPOSAbbr);
        QCOMPARE(word->cn(), cn);
    }

    // formLex is split on " | " and each lexeme's suffix after "__" chooses its title. In the
    // data, two plain verb-form lexemes are numbered 1 and 2, and VerbsepT gets the separable
    // marker while VerbsepF does not.
    void formsTitles_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title"); // "-" for none
        QTest::addColumn<bool>("hasForms");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("absent") << QByteArray("{}") << "-" << false << QStringList();
        QTest::newRow("no marker") << QByteArray(R"({"formLex":"gehen"})") << "-" << false << QStringList();
        QTest::newRow("noun") << QByteArray(R"({"formLex":"Haus__Subs"})") << "Plural nouns" << true
                              << QStringList{"Haus__Subs=Plural nouns"};
        QTest::newRow("adjective and verb") << QByteArray(R"({"formLex":"fest__Adj | fest__Verb"})") << "Verb Conjugation"
                                            << true
                                            << QStringList{"fest__Adj=Verb Conjugation1", "fest__Verb=Verb Conjugation2"};
        QTest::newRow("separable lexemes")
            << QByteArray(R"({"formLex":"um_fahren__VerbsepT | umfahren__VerbsepF | a__Verb | b__Verb"})")
            << "Verb Conjugation" << true
            << QStringList{"um_fahren__VerbsepT=Verb Conjugation（可分）", "umfahren__VerbsepF=Verb Conjugation",
                           "a__Verb=Verb Conjugation1", "b__Verb=Verb Conjugation2"};
        QTest::newRow("adjective") << QByteArray(R"({"formLex":"schön__Adj"})") << "Adjective Declination" << true
                                   << QStringList{"schön__Adj=Adjective Declination"};
    }

    void formsTitles()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(bool, hasForms);
        QFETCH(QStringList, chips);
        const WordPosPtr p = WordPos::fromJSON(boost::json::parse(json.toStdString()));
        // value_or maps a missing title to the "-" marker used in the data column.
        QCOMPARE(p->viewFormsButtonTitle().value_or(QStringLiteral("-")), title);
        QCOMPARE(p->hasFormsToShow(), hasForms);
        QStringList shown;
        for (const WordPos::FormsChip &chip : p->formsChips())
            shown.append(chip.lex + u'=' + chip.title);
        QCOMPARE(shown, chips);
    }

    // The boundary is one hour: a URL fetched 3599 s before now is reused, while at 3600 s or more
    // it is fetched again.
    void ttsUrlReuse_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("fetches");
        QTest::newRow("3599 s old") << 3599 << false;
        QTest::newRow("3600 s old") << 3600 << true;
        QTest::newRow("two hours old") << 7200 << true;
    }

    void ttsUrlReuse()
    {
        QFETCH(int, ageSeconds);
        QFETCH(bool, fetches);
        FakeService service;
        service.reply = parse(R"({"ttsUrl":"tts.example/new.mp3"})");
        // The entry already has a ttsUrl, but the first call still fetches because no fetch time
        // is read from JSON.
        const WordPtr word = Word::fromJSON(parse(R"({"w":"a","pl":[],"ttsId":"t1","ttsUrl":"tts.example/old.mp3"})"));

        // The clock is moved back by the age, so the first fetch stamps ttsUrlFetchedAt that many
        // seconds before kNow.
        testsupport::setClock(kNow.addSecs(-ageSeconds));
        QCOMPARE(QCoro::waitFor(word->fetchTTSUrlIfNeeded(service.hook())), u"tts.example/new.mp3");
        QCOMPARE(service.calls.size(), 1);
        QCOMPARE(word->ttsUrlFetchedAt(), kNow.addSecs(-ageSeconds));

        service.reply = parse(R"({"ttsUrl":"tts.example/newer.mp3"})");
        testsupport::setClock(kNow);
        const std::optional<QString> url = QCoro::waitFor(word->fetchTTSUrlIfNeeded(service.hook()));
        QCOMPARE(service.calls.size(), fetches ? 2 : 1);
        QCOMPARE(url, fetches ? QStringLiteral("tts.example/newer.mp3") : QStringLiteral("tts.example/new.mp3"));
        // When the URL is reused, the stamp stays at the first fetch; it is not refreshed.
        QCOMPARE(word->ttsUrlFetchedAt(), fetches ? kNow : kNow.addSecs(-ageSeconds));
    }

    // Params always carry ttsId, with null when the entry has none. A reply with a null URL clears
    // the stored URL and stamps the fetch time, while a failed call or a URL of the wrong type
    // keeps the old URL and leaves no stamp.
    void ttsUrlFetch_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("reply"); // empty: the call failed
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("result"); // "-" for none
        QTest::addColumn<QString>("storedUrl");
        QTest::addColumn<bool>("stamped");
        QTest::newRow("url") << QByteArray(R"({"w":"a","pl":[],"ttsId":"t1"})") << QByteArray(R"({"ttsUrl":"u1"})")
                             << R"({"ttsId":"t1"})" << "u1" << "u1" << true;
        QTest::newRow("no tts id") << QByteArray(R"({"w":"a","pl":[]})") << QByteArray(R"({"ttsUrl":"u1"})")
                                   << R"({"ttsId":null})" << "u1" << "u1" << true;
        QTest::newRow("reply without url") << QByteArray(R"({"w":"a","pl":[],"ttsId":"t1","ttsUrl":"old"})")
                                           << QByteArray(R"({"ttsUrl":null})") << R"({"ttsId":"t1"})" << "-" << "-" << true;
        QTest::newRow("failure keeps the old url") << QByteArray(R"({"w":"a","pl":[],"ttsId":"t1","ttsUrl":"old"})")
                                                   << QByteArray() << R"({"ttsId":"t1"})" << "-" << "old" << false;
        QTest::newRow("url of wrong type") << QByteArray(R"({"w":"a","pl":[],"ttsId":"t1","ttsUrl":"old"})")
                                           << QByteArray(R"({"ttsUrl":5})") << R"({"ttsId":"t1"})" << "-" << "old" << false;
    }

    void ttsUrlFetch()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, reply);
        QFETCH(QString, params);
        QFETCH(QString, result);
        QFETCH(QString, storedUrl);
        QFETCH(bool, stamped);
        FakeService service;
        // An empty reply column leaves service.reply empty, so the hook answers nullopt, which is
        // what a failed call looks like.
        if (!reply.isEmpty())
            service.reply = boost::json::parse(reply.toStdString());
        testsupport::setClock(kNow);
        const WordPtr word = Word::fromJSON(boost::json::parse(entry.toStdString()));

        QCOMPARE(QCoro::waitFor(word->fetchTTSUrlIfNeeded(service.hook())).value_or(QStringLiteral("-")), result);
        QCOMPARE(service.calls.size(), 1);
        QCOMPARE(service.calls[0].action, u"word.ttsUrl");
        QCOMPARE(service.calls[0].params, params);
        QCOMPARE(word->ttsUrl().value_or(QStringLiteral("-")), storedUrl);
        QCOMPARE(word->ttsUrlFetchedAt().has_value(), stamped);
    }

    void ttsUrlAfterCacheReadIsFetched()
    {
        FakeService service;
        service.reply = parse(R"({"ttsUrl":"fresh"})");
        const WordPtr fetched = Word::fromJSON(parse(R"({"w":"a","pl":[],"ttsId":"t"})"));
        QCOMPARE(QCoro::waitFor(fetched->fetchTTSUrlIfNeeded(service.hook())), u"fresh");
        const boost::json::object written = fetched->toJson();
        // The fetch time is kept only in memory, so a written entry never carries it.
        QVERIFY(!written.contains("ttsUrlFetchedAt"));

        const WordPtr reread = Word::fromJSON(written);
        QCOMPARE(reread->ttsUrl(), u"fresh");
        QVERIFY(!reread->ttsUrlFetchedAt());
        // The reread entry has a URL but no fetch time, so it calls the service again; that second
        // call is what the count of 2 checks.
        QCoro::waitFor(reread->fetchTTSUrlIfNeeded(service.hook()));
        QCOMPARE(service.calls.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWordModel)
#include "tst_word_model.moc"
