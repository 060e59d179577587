// Reading wordbooks from the service's JSON, and their equality.
#include "models/wordbook.h"
#include "util/json_format_error.h"

#include <QtTest>
#include <boost/json/parse.hpp>

namespace json = boost::json;

namespace {

// JSON written with single quotes, which keeps the texts readable without raw strings.
QString q(const char *text)
{
    // Replaces every single quote, so none of these texts can hold an apostrophe inside a JSON
    // string.
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

// boost::json::parse throws on invalid JSON. Every malformed row below is therefore still valid
// JSON, and its rejection comes from fromJson.
json::value parse(const QString &text)
{
    return json::parse(text.toStdString());
}

Wordbook read(const QString &text)
{
    return Wordbook::fromJson(parse(text));
}

// "k9" comes before "a1" in the text, and no time has a zone designator.
const QString kTwoWords = q("{'_id': 'wb1', 'name': 'Reise', 'createdAt': '2021-04-01T10:00:00.000',\n"
    "    'updatedAt': '2021-04-02T10:00:00.000',\n"
    "    'wordMap': {'k9': {'addedAt': '2021-04-02T09:00:00.000'}, 'a1': {'addedAt': '2021-04-01T11:00:00.000'}}}");

} // namespace

// Covers parsing, rejection of malformed records, equality with hashing, sharing of entries
// between copies, and time bases.
class TstWordbookModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFieldsAndKeepsTheMapOrder()
    {
        const Wordbook wb = read(kTwoWords);
        QCOMPARE(wb.id(), QStringLiteral("wb1"));
        QCOMPARE(wb.name(), std::optional<QString>(QStringLiteral("Reise")));
        QCOMPARE(wb.wordCount(), 2);
        // The map keeps the order of the text, not key order: "k9" stays first.
        QCOMPARE(wb.wordMap().at(0).first, QStringLiteral("k9"));
        QCOMPARE(wb.wordMap().at(1).first, QStringLiteral("a1"));
        const WordbookWordPtr &entry = wb.wordMap().at(0).second;
        // A time with no zone designator is read as local time.
        QCOMPARE(entry->addedAt().time, QDateTime(QDate(2021, 4, 2), QTime(9, 0), Qt::LocalTime));
        // A parsed entry carries no Word until one is set.
        QVERIFY(!entry->word());
        QCOMPARE(wb.updatedAt().time, QDateTime(QDate(2021, 4, 2), QTime(10, 0), Qt::LocalTime));
    }

    void nullOrMissingNameIsTheDefaultWordbook_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << q("{'_id': 'd', 'name': null, 'createdAt': '2021-01-01', 'updatedAt': '2021-01-01', 'wordMap': {}}");
        QTest::newRow("missing") << q("{'_id': 'd', 'createdAt': '2021-01-01', 'updatedAt': '2021-01-01', 'wordMap': {}}");
    }
    // A null name and an absent name both give nullopt.
    void nullOrMissingNameIsTheDefaultWordbook()
    {
        QFETCH(QString, text);
        const Wordbook wb = Wordbook::fromJson(parse(text));
        QVERIFY(!wb.name());
        QCOMPARE(wb.wordCount(), 0);
    }

    void rejectsMalformedRecords_data()
    {
        QTest::addColumn<QString>("text");
        // Each row is well-formed JSON that breaks one rule: a wrong type, a missing key, a
        // non-ISO time (month 13 in "2021-13-01") or a wordMap that is not an object.
        const auto row = [](const char *tag, const QString &text) { QTest::newRow(tag) << text; };
        row("not an object", q("[1]"));
        row("no _id", q("{'createdAt': '2021-01-01', 'updatedAt': '2021-01-01', 'wordMap': {}}"));
        row("numeric _id", q("{'_id': 5, 'createdAt': '2021-01-01', 'updatedAt': '2021-01-01', 'wordMap': {}}"));
        row("numeric name", q("{'_id': 'a', 'name': 3, 'createdAt': '2021-01-01', 'updatedAt': '2021-01-01', 'wordMap': {}}"));
        row("no createdAt", q("{'_id': 'a', 'updatedAt': '2021-01-01', 'wordMap': {}}"));
        row("updatedAt not ISO", q("{'_id': 'a', 'createdAt': '2021-01-01', 'updatedAt': 'yesterday', 'wordMap': {}}"));
        row("updatedAt a number", q("{'_id': 'a', 'createdAt': '2021-01-01', 'updatedAt': 1617000000, 'wordMap': {}}"));
        row("no wordMap", q("{'_id': 'a', 'createdAt': '2021-01-01', 'updatedAt': '2021-01-01'}"));
        row("wordMap an array", q("{'_id': 'a', 'createdAt': '2021-01-01', 'updatedAt': '2021-01-01', 'wordMap': []}"));
        row("wordMap null", q("{'_id': 'a', 'createdAt': '2021-01-01', 'updatedAt': '2021-01-01', 'wordMap': null}"));
        row("entry not an object", q("{'_id': 'a', 'createdAt': '2021-01-01', 'updatedAt': '2021-01-01', 'wordMap': {'k': 1}}"));
        row("entry without addedAt", q("{'_id': 'a', 'createdAt': '2021-01-01', 'updatedAt': '2021-01-01', 'wordMap': {'k': {}}}"));
        row("addedAt not ISO", q("{'_id': 'a', 'createdAt': '2021-01-01', 'updatedAt': '2021-01-01', 'wordMap': {'k': {'addedAt': '2021-13-01'}}}"));
    }
    void rejectsMalformedRecords()
    {
        QFETCH(QString, text);
        // Fails if nothing is thrown or if an exception of another type is thrown.
        QVERIFY_THROWS_EXCEPTION(JsonFormatError, Wordbook::fromJson(parse(text)));
    }

    void equality_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        const QString empty = q("{'_id': 'a', 'name': 'x', 'createdAt': '2021-01-01T00:00:00.000', 'updatedAt': '2021-01-02T00:00:00.000', 'wordMap': {}}");
        // The name is ignored by equality, while the id and the update time count. A "Z"
        // designator makes the times unequal. Two reads of a text with words compare unequal; a
        // copy, which shares its entries, compares equal below.
        QTest::newRow("empty map, same times") << empty << empty << true;
        QTest::newRow("only the name differs")
            << empty << q("{'_id': 'a', 'name': null, 'createdAt': '2021-01-01T00:00:00.000', 'updatedAt': '2021-01-02T00:00:00.000', 'wordMap': {}}")
            << true;
        QTest::newRow("another update time")
            << empty << q("{'_id': 'a', 'name': 'x', 'createdAt': '2021-01-01T00:00:00.000', 'updatedAt': '2021-01-03T00:00:00.000', 'wordMap': {}}")
            << false;
        QTest::newRow("another id")
            << empty << q("{'_id': 'b', 'name': 'x', 'createdAt': '2021-01-01T00:00:00.000', 'updatedAt': '2021-01-02T00:00:00.000', 'wordMap': {}}")
            << false;
        QTest::newRow("same instant, other time base")
            << empty << q("{'_id': 'a', 'name': 'x', 'createdAt': '2021-01-01T00:00:00.000', 'updatedAt': '2021-01-02T00:00:00.000Z', 'wordMap': {}}")
            << false;
        QTest::newRow("same words read twice") << kTwoWords << kTwoWords << false;
    }
    void equality()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        const Wordbook x = read(a);
        const Wordbook y = read(b);
        QCOMPARE(x == y, equal);
        // Hashes are compared only for equal pairs, since unequal values may share a hash.
        if (equal)
            QCOMPARE(qHash(x), qHash(y));
    }

    void aCopySharesItsEntriesAndEqualsItsOriginal()
    {
        const Wordbook wb = read(kTwoWords);
        const Wordbook copy = wb;
        QVERIFY(copy == wb);
        QCOMPARE(qHash(copy), qHash(wb));
        // The copy holds the same entry object, not a duplicate.
        QCOMPARE(copy.wordMap().at(0).second.get(), wb.wordMap().at(0).second.get());
        // Attaching a word to an entry is seen through every copy, and keeps them equal.
        copy.wordMap().at(0).second->setWord(std::make_shared<Word>(QStringLiteral("Katze")));
        QCOMPARE(wb.wordMap().at(0).second->word()->w(), QStringLiteral("Katze"));
        QVERIFY(copy == wb);
    }

    void zoneDesignatorGivesAnotherTimeBase()
    {
        // Both times carry a "Z" designator.
        const json::value utc = parse(q("{'_id': 'a', 'createdAt': '2021-01-01T00:00:00Z', 'updatedAt': '2021-01-01T00:00:00Z', 'wordMap': {}}"));
        // With an empty wordMap, two reads of the same text compare equal.
        QVERIFY(Wordbook::fromJson(utc) == Wordbook::fromJson(utc));
        const Wordbook book = Wordbook::fromJson(utc);
        const IsoTime::Instant &zoned = book.updatedAt();
        // Formats the parsed time as text without a designator and reads it back. The clock
        // reading stays the same, but the result carries no zone.
        const std::optional<IsoTime::Instant> local = IsoTime::parse(zoned.time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
        QVERIFY(local);
        // One instant, two time bases: not equal, yet neither comes first.
        QVERIFY(!WordbookTime::equal(zoned, *local));
        QCOMPARE(WordbookTime::compareInstants(zoned, *local), 0);
    }
};

// Runs the slots under a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TstWordbookModel)
#include "tst_wordbook_model.moc"
