// Writing entries: the streaming writer gives the bytes of the document tree, and whatever the
// readers take is written in a form they take again, byte for byte.
#include "support/doubles/settable_time_source.h"
#include "models/iso_time.h"
#include "models/json_writer.h"
#include "models/word.h"
#include "platform/clock.h"
#include "support/record_json_generator.h"
#include "util/json_format_error.h"

#include <QFile>
#include <QtTest>

#include <ctime>
#include <limits>

namespace json = boost::json;

namespace {

const IsoTime::LocalTime kWrittenAt{2024, 6, 1, 12, 0, 0, 0};

std::string streamed(const Word &word)
{
    std::string out;
    JsonWriter writer(out);
    word.writeJson(writer, kWrittenAt);
    return out;
}

std::optional<json::value> tryParse(const std::string &text)
{
    boost::system::error_code ec;
    json::value v = json::parse(text, ec);
    if (ec)
        return std::nullopt;
    return v;
}

// Read, or none when the reader refuses the text.
WordPtr read(const std::string &text)
{
    const std::optional<json::value> v = tryParse(text);
    if (!v)
        return nullptr;
    try {
        return Word::fromJSON(*v);
    } catch (const JsonFormatError &) {
        return nullptr;
    }
}

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(OV_FIXTURES_DIR "/words/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TstWordJson : public QObject
{
    Q_OBJECT

    // What the readers take comes back from the writer in a form they take again, the same bytes
    // from then on; what they refuse never reaches a file.
    void checkRoundTrip(const std::string &text, int &readable)
    {
        const WordPtr word = read(text);
        if (!word)
            return;
        ++readable;
        const std::string first = streamed(*word);
        const WordPtr back = read(first);
        QVERIFY2(back, ("written text not readable: " + first + "\nfrom: " + text).c_str());
        QCOMPARE(QString::fromStdString(streamed(*back)), QString::fromStdString(first));
    }

private Q_SLOTS:
    // A NaN has no JSON form; written as one, it would make a whole cache file unreadable.
    void nonNumberIsNeverWritten()
    {
        const json::object o{{"w", "x"},
                             {"pl", json::array{}},
                             {"r", json::array{std::numeric_limits<double>::quiet_NaN(), 1.5}}};
        const std::optional<json::value> written = tryParse(streamed(*Word::fromJSON(o)));
        QVERIFY(written);
        QVERIFY(written->at("r").at(0).is_null());
        QCOMPARE(written->at("r").at(1).as_double(), 1.5);
    }

    void initTestCase()
    {
        // Ahead of UTC: zoned times at the edges of the years move out of them in local time.
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        testsupport::setClock(IsoTime::toDateTime(kWrittenAt));
    }

    void cleanupTestCase() { testsupport::setClock(std::nullopt); }

    // Many local times to epoch milliseconds at a few zone lookups gives what one lookup each gives,
    // on days that change their offset too (Santiago changes at midnight).
    void epochMsecsOfLocalTimes_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::newRow("Berlin, spring change") << QByteArray("Europe/Berlin") << QDate(2026, 3, 29);
        QTest::newRow("Berlin, autumn change") << QByteArray("Europe/Berlin") << QDate(2026, 10, 25);
        QTest::newRow("Berlin, plain day") << QByteArray("Europe/Berlin") << QDate(2026, 7, 1);
        QTest::newRow("Santiago, change at midnight") << QByteArray("America/Santiago") << QDate(2026, 9, 6);
        QTest::newRow("Shanghai") << QByteArray("Asia/Shanghai") << QDate(2026, 3, 29);
    }

    void epochMsecsOfLocalTimes()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        QList<QDateTime> times;
        for (const QDate &d : {day.addDays(-1), day, day.addDays(1)}) {
            for (int minute = 0; minute < 24 * 60; minute += 25)
                times.append(QDateTime(d, QTime(0, 0).addSecs(minute * 60).addMSecs(minute % 1000), Qt::LocalTime));
            times.append(QDateTime(d, QTime(23, 59, 59, 999), Qt::LocalTime));
        }
        times.append(QDateTime(day, QTime(12, 0), Qt::UTC));
        IsoTime::EpochMsecs instants;
        for (const QDateTime &time : times) {
            QCOMPARE(instants.of(time), time.toMSecsSinceEpoch());
            QCOMPARE(instants.of(time), time.toMSecsSinceEpoch()); // again, from the day's memo
        }
        qputenv("TZ", before);
        tzset();
    }

    void writerGivesTheTreesBytes_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("full entry fixture") << fixture("full_entry.json");
        QTest::newRow("minimal") << QByteArray("{\"w\":\"\",\"pl\":[]}");
        QTest::newRow("microseconds") << QByteArray("{\"w\":\"a\",\"pl\":[],\"cachedAt\":\"2024-03-05T10:20:30.000001\"}");
        QTest::newRow("escapes and astral characters")
            << QByteArray("{\"w\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0000\\u001f\\u007f\\u2028 \\ud834\\udd1e😀\",\"_id\":\"猫\",\"pl\":[{\"marks\":[\"\\u0007\"]}],\"r\":[{\"\\n\":\"\\t\"}]}");
        QTest::newRow("numbers") << QByteArray("{\"w\":\"a\",\"pl\":[{\"sourceC\":-9223372036854775808}],\"r\":[0,-0,1.5,1e300,-0.0,18446744073709551615,18446744073709551616,1e-400]}");
    }

    void writerGivesTheTreesBytes()
    {
        QFETCH(QByteArray, entry);
        const WordPtr word = read(entry.toStdString());
        QVERIFY(word);
        QCOMPARE(QString::fromStdString(streamed(*word)), QString::fromStdString(json::serialize(word->toJson())));
    }

    void writerGivesTheTreesBytesForGeneratedEntries()
    {
        testsupport::RecordJsonGenerator generator(7);
        int compared = 0;
        for (int i = 0; i < 3000; ++i) {
            const WordPtr word = read(generator.entry());
            if (!word)
                continue;
            const std::string tree = json::serialize(word->toJson());
            // The tree writes a number past the double range as Infinity, which is not JSON.
            if (!tryParse(tree))
                continue;
            ++compared;
            QCOMPARE(QString::fromStdString(streamed(*word)), QString::fromStdString(tree));
        }
        QVERIFY(compared > 1000);
    }

    void writerGivesTheTreesBytesForTextsMadeInTheApplication()
    {
        // A text typed or built in the application may hold a lone surrogate half.
        const QString odd = QStringLiteral("x") + QChar(0xd800) + QStringLiteral("y") + QChar(0xdc00);
        Word word(odd);
        QCOMPARE(QString::fromStdString(streamed(word)), QString::fromStdString(json::serialize(word.toJson())));
    }

    void writtenEntriesReadBack_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("number past the double range") << QByteArray("{\"w\":\"x\",\"pl\":[],\"r\":[1e400,-1e400,{\"a\":[1e999]}]}");
        QTest::newRow("year 10000 in local time") << QByteArray("{\"w\":\"x\",\"pl\":[],\"cachedAt\":\"9999-12-31T23:59:59-05:00\"}");
        QTest::newRow("year 0 in local time") << QByteArray("{\"w\":\"x\",\"pl\":[],\"cachedAt\":\"0001-01-01T00:00:00+09:00\"}");
        QTest::newRow("last microsecond of 9999") << QByteArray("{\"w\":\"x\",\"pl\":[],\"cachedAt\":\"9999-12-31T23:59:59.999999\"}");
        QTest::newRow("first day of year 1") << QByteArray("{\"w\":\"x\",\"pl\":[],\"cachedAt\":\"0001-01-01T00:00:00\"}");
    }

    void writtenEntriesReadBack()
    {
        QFETCH(QByteArray, entry);
        int readable = 0;
        checkRoundTrip(entry.toStdString(), readable);
    }

    void generatedEntriesReadBack()
    {
        testsupport::RecordJsonGenerator generator(20261215);
        const int count = 5000;
        int readable = 0;
        for (int i = 0; i < count; ++i) {
            checkRoundTrip(generator.entry(), readable);
            if (QTest::currentTestFailed())
                return;
        }
        // Both paths taken: most entries are read, some refused.
        QVERIFY2(readable > count / 3 && readable < count, qPrintable(QString::number(readable)));
    }

    void numbersPastTheDoubleRangeAreWrittenAsJson()
    {
        const WordPtr word = read("{\"w\":\"x\",\"pl\":[],\"r\":[1e400,-1e400]}");
        QVERIFY(word);
        QVERIFY(QString::fromStdString(streamed(*word)).contains(QStringLiteral("\"r\":[1e99999,-1e99999]")));
    }
};

QTEST_MAIN(TstWordJson)
#include "tst_word_json.moc"
