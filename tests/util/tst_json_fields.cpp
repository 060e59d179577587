// The shared readers of typed JSON fields and the UTF-8 conversions.
#include "util/json_fields.h"

#include <QtTest>
#include <boost/json/parse.hpp>

namespace json = boost::json;

// Registering these optional types as metatypes lets them serve as QTest data columns and be read
// back with QFETCH.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

json::object parse(const char *text)
{
    // Each test text here is a JSON object, so taking the top-level value as an object always
    // succeeds for these inputs.
    return json::parse(text).as_object();
}

// The failure's text, or a null text when the read went through.
template<typename Read>
QString failureOf(Read read)
{
    // Only a JsonFormatError is turned into its message; any other exception passes through to the
    // test.
    try {
        read();
    } catch (const JsonFormatError &e) {
        return QString::fromUtf8(e.what());
    }
    // A default QString is null, so a read that went through compares equal to the QString()
    // expected for rows that must not fail.
    return {};
}

} // namespace

class TstJsonFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives an object text, the value optText should return for key "k", and whether the
    // read must throw instead.
    void optText_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::addColumn<bool>("fails");
        QTest::newRow("absent") << QByteArray("{}") << std::optional<QString>() << false;
        QTest::newRow("null") << QByteArray(R"({"k":null})") << std::optional<QString>() << false;
        // An empty string is present, so it reads as an engaged optional holding an empty text,
        // unlike the absent and null rows.
        QTest::newRow("empty text") << QByteArray(R"({"k":""})") << std::optional(QString()) << false;
        // Characters outside ASCII check that the reader decodes the UTF-8 bytes rather than
        // copying them as Latin-1.
        QTest::newRow("text") << QByteArray(R"({"k":"Straße 你好"})") << std::optional(QStringLiteral("Straße 你好"))
                              << false;
        // In failing rows the expected value is never compared: the throw leaves the lambda before
        // QCOMPARE runs.
        QTest::newRow("number") << QByteArray(R"({"k":5})") << std::optional<QString>() << true;
        QTest::newRow("boolean") << QByteArray(R"({"k":false})") << std::optional<QString>() << true;
        QTest::newRow("array") << QByteArray(R"({"k":["a"]})") << std::optional<QString>() << true;
        QTest::newRow("object") << QByteArray(R"({"k":{"a":"b"}})") << std::optional<QString>() << true;
    }
    void optText()
    {
        QFETCH(QByteArray, object);
        QFETCH(std::optional<QString>, expected);
        QFETCH(bool, fails);
        const json::object o = parse(object.constData());
        // A mismatch inside the lambda is still recorded by QCOMPARE; a throw from optText skips
        // the comparison and leaves its message in failure.
        const QString failure = failureOf([&] { QCOMPARE(JsonFields::optText(o, "k", "rec"), expected); });
        // The message joins the record name, the quoted key and the expectation; for the "number"
        // row it reads rec: "k" must be a text or null.
        QCOMPARE(failure, fails ? QStringLiteral(R"(rec: "k" must be a text or null)") : QString());
        // The lenient reader takes anything but a text as no text.
        QCOMPARE(JsonFields::textIn(o.if_contains("k")), fails ? std::nullopt : expected);
    }

    // Unlike optText, requireText treats an absent key and null like a wrong type: all three give
    // the same message.
    void requireText()
    {
        QCOMPARE(JsonFields::requireText(parse(R"({"k":"a"})"), "k", "rec"), QStringLiteral("a"));
        for (const char *object : {"{}", R"({"k":null})", R"({"k":1})"})
            QCOMPARE(failureOf([&] { JsonFields::requireText(parse(object), "k", "rec"); }),
                     QStringLiteral(R"(rec: "k" must be a text)"));
    }

    // The rows probe qint64's edges: its maximum reads, one past it fails, and any number written
    // with a decimal point fails even when whole.
    void optInt_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<std::optional<qint64>>("expected");
        QTest::addColumn<bool>("fails");
        QTest::newRow("absent") << QByteArray("{}") << std::optional<qint64>() << false;
        QTest::newRow("null") << QByteArray(R"({"k":null})") << std::optional<qint64>() << false;
        QTest::newRow("negative") << QByteArray(R"({"k":-3})") << std::optional<qint64>(-3) << false;
        QTest::newRow("largest") << QByteArray(R"({"k":9223372036854775807})")
                                 << std::optional<qint64>(std::numeric_limits<qint64>::max()) << false;
        // 9223372036854775808 is one above qint64's maximum, so it has no signed 64-bit form and
        // the reader must refuse it.
        QTest::newRow("past the largest") << QByteArray(R"({"k":9223372036854775808})") << std::optional<qint64>()
                                          << true;
        QTest::newRow("fraction") << QByteArray(R"({"k":1.5})") << std::optional<qint64>() << true;
        // 2.0 is written as a double, and the reader refuses it although its value is whole.
        QTest::newRow("whole double") << QByteArray(R"({"k":2.0})") << std::optional<qint64>() << true;
        QTest::newRow("text") << QByteArray(R"({"k":"1"})") << std::optional<qint64>() << true;
    }
    void optInt()
    {
        QFETCH(QByteArray, object);
        QFETCH(std::optional<qint64>, expected);
        QFETCH(bool, fails);
        const json::object o = parse(object.constData());
        const QString failure = failureOf([&] { QCOMPARE(JsonFields::optInt(o, "k", "rec"), expected); });
        QCOMPARE(failure, fails ? QStringLiteral(R"(rec: "k" must be an integer or null)") : QString());
    }

    // Only absent and null are checked as failures here; wrong types are covered by the optInt
    // rows.
    void requireInt()
    {
        QCOMPARE(JsonFields::requireInt(parse(R"({"k":7})"), "k", "rec"), qint64(7));
        for (const char *object : {"{}", R"({"k":null})"})
            QCOMPARE(failureOf([&] { JsonFields::requireInt(parse(object), "k", "rec"); }),
                     QStringLiteral(R"(rec: "k" must be an integer)"));
    }

    void requireObject()
    {
        // The parsed value is kept in a named variable so the object it holds stays alive for the
        // address comparison.
        const json::value object = json::parse(R"({"a":1})");
        // Equal addresses show that requireObject returns a reference into the given value, not a
        // copy.
        QCOMPARE(&JsonFields::requireObject(object, "rec"), &object.get_object());
        // An array, a string and null each fail; the message names no key because the whole value
        // is checked.
        for (const char *text : {"[1]", "\"x\"", "null"})
            QCOMPARE(failureOf([&] { JsonFields::requireObject(json::parse(text), "rec"); }),
                     QStringLiteral("rec: must be a JSON object"));
    }

    void conversionsKeepEveryCharacter()
    {
        // The text mixes two-, three- and four-byte UTF-8 characters with an embedded NUL, which a
        // conversion going by a terminating zero would cut short.
        const QString text = QStringLiteral("Äpfel, 苹果 and 🍎") + QChar(u'\0') + QStringLiteral("end");
        const json::string converted = JsonFields::toJsonString(text);
        // Equal size with the UTF-8 encoding shows that no byte was dropped or added, the NUL
        // included.
        QCOMPARE(converted.size(), std::size_t(text.toUtf8().size()));
        QCOMPARE(JsonFields::toQString(converted), text);
        QCOMPARE(JsonFields::textOrNull(text), json::value(converted));
        // An empty optional becomes JSON null rather than an empty string.
        QVERIFY(JsonFields::textOrNull(std::nullopt).is_null());
    }
};

QTEST_GUILESS_MAIN(TstJsonFields)
#include "tst_json_fields.moc"
