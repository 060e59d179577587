// The splitting of texts into plain runs and word runs, and the two builders' word runs.
#include "common/ui_utils/theme_utils.h"
#include "widgets/highlight_text_span_builder.h"
#include "widgets/span_text.h"
#include "widgets/tapable_word_text_span_builder.h"

#include <QtTest>

namespace {
// A run list written compactly: words in brackets, plain text as is, e.g. "[Die] [Katze] ."
QString describe(const QList<TextRun> &runs)
{
    // Each run kind gets its own marks: plain text in single quotes, tappable words in square
    // brackets, words of the highlight builder that are not highlighted in angle brackets, and
    // highlighted words between asterisks. This way a single string comparison checks both kinds
    // and texts.
    QStringList parts;
    for (const TextRun &run : runs) {
        switch (run.kind) {
        case TextRun::Plain:
            parts << QStringLiteral("'%1'").arg(run.text);
            break;
        case TextRun::TapableWord:
            parts << QStringLiteral("[%1]").arg(run.text);
            break;
        case TextRun::WordText:
            parts << QStringLiteral("<%1>").arg(run.text);
            break;
        case TextRun::HighlightedWordText:
            parts << QStringLiteral("*%1*").arg(run.text);
            break;
        }
    }
    // The parts are joined with single spaces, so one empty plain run describes as "''", which is
    // what the empty-text row expects.
    return parts.join(QLatin1Char(' '));
}
} // namespace

// Data-driven Qt Test. Each _data slot adds rows whose columns the slot of the same name fetches
// with QFETCH.
class TstSpanBuilders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows show that a word run needs at least three letters, from ASCII letters, umlauts and
    // ß. Shorter letter runs, digits, other accented letters, combining marks and CJK text stay
    // plain, and neighbouring plain pieces merge into one run.
    void splitting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("runs");
        QTest::newRow("empty text") << "" << "''";
        QTest::newRow("three letters are a word") << "geh" << "[geh]";
        // Two letters are below the three-letter minimum, so "zu" stays plain.
        QTest::newRow("two letters stay plain") << "zu" << "'zu'";
        QTest::newRow("sentence with a full stop")
            << "Ich gehe zu Fuß." << "[Ich] ' ' [gehe] ' zu ' [Fuß] '.'";
        QTest::newRow("hyphenated compound") << "Hals-Nasen" << "[Hals] '-' [Nasen]";
        // "E" alone is too short and merges with the hyphen into one plain run, while "Mail" is a
        // word.
        QTest::newRow("hyphen with a short part") << "E-Mail" << "'E-' [Mail]";
        QTest::newRow("apostrophe breaks a word") << "geht's" << "[geht] ''s'";
        // The digits split the letters into "ab" and "cd", each too short, so the whole text is
        // one plain run.
        QTest::newRow("digits break a word") << "ab12cd" << "'ab12cd'";
        QTest::newRow("Chinese text") << "猫在睡觉。" << "'猫在睡觉。'";
        QTest::newRow("German in Chinese") << "走，去（zu Fuß gehen）"
                                           << "'走，去（zu ' [Fuß] ' ' [gehen] '）'";
        // ë does not count toward the first three letters, so "Noë" breaks off as plain; the "l"
        // left over is too short and joins it.
        QTest::newRow("ë as third letter keeps a name plain") << "Noël" << "'Noël'";
        QTest::newRow("ë first stays plain") << "ëabc" << "'ë' [abc]";
        // "Zo" plus ë breaks off as plain, and "lle" after it has three letters, so it becomes a
        // word.
        QTest::newRow("ë among the first three") << "Zoëlle" << "'Zoë' [lle]";
        // After at least three letters, ë continues the word instead of breaking it.
        QTest::newRow("ë after three letters continues") << "Citroën fährt" << "[Citroën] ' ' [fährt]";
        QTest::newRow("umlauts and ß start words") << "Öl süß" << "'Öl ' [süß]";
        QTest::newRow("other accents are no letters") << "café" << "[caf] 'é'";
        // The combining diaeresis is a separate code unit that is not a letter, so "a" and "bc"
        // are each too short.
        QTest::newRow("letters only by code unit") << QStringLiteral("a\u0308bc") << "'a\u0308bc'";
        QTest::newRow("word at the end") << "zu Hause" << "'zu ' [Hause]";
    }

    void splitting()
    {
        QFETCH(QString, text);
        QFETCH(QString, runs);
        // The colour is red so the builder is built with an explicit colour; only the kinds and
        // texts are compared here, the colour in the next test.
        QCOMPARE(describe(TapableWordTextSpanBuilder(QColor(Qt::red)).build(text)), runs);
    }

    void tapableWordsCarryTheLineColour()
    {
        // "gut und" splits into "gut", " " and "und", so the first run is a word and the second is
        // the plain space.
        const QList<TextRun> runs = TapableWordTextSpanBuilder(QColor(Qt::red)).build("gut und");
        QCOMPARE(runs.first().lineColor, QColor(Qt::red));
        QVERIFY(runs.first().isTappable());
        QVERIFY(!runs.at(1).isTappable());
        // Without an argument, the line colour is ThemeUtils::colorC4().
        QCOMPARE(TapableWordTextSpanBuilder().lineColor(), ThemeUtils::colorC4());
    }

    // The rows highlight the words that begin with the headword's stem, with letter case counted.
    // Other words of three or more letters are plain words, and shorter ones stay plain text.
    void highlighting_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("runs");
        // The stem of "gehen" is "gehe"; "gehe" and "gehest" both begin with it.
        QTest::newRow("gehen: gehe and gehest")
            << "gehen" << "Ich gehe, du gehest." << "<Ich> ' ' *gehe* ', du ' *gehest* '.'";
        // "Gehen" differs from the stem in letter case, and "geht" lacks the stem's final e, so
        // neither is highlighted.
        QTest::newRow("gehen: Gehen and geht")
            << "gehen" << "Gehen geht" << "<Gehen> ' ' <geht>";
        // "Häuser" does not begin with "Haus" because of the umlaut, while "Hauses" and
        // "Hausaufgabe" do.
        QTest::newRow("noun: plural, genitive, compound")
            << "Haus" << "Häuser, Hauses, Hausaufgabe" << "<Häuser> ', ' *Hauses* ', ' *Hausaufgabe*";
        QTest::newRow("short words stay plain") << "Haus" << "im Haus" << "'im ' *Haus*";
        // An empty stem would begin every word, yet nothing is highlighted, so an empty headword
        // must be handled as a case of its own.
        QTest::newRow("empty headword highlights nothing") << "" << "Das Haus" << "<Das> ' ' <Haus>";
    }

    void highlighting()
    {
        QFETCH(QString, headword);
        QFETCH(QString, text);
        QFETCH(QString, runs);
        const HighlightTextSpanBuilder builder(headword);
        QCOMPARE(describe(builder.build(text)), runs);
    }

    // Only a final lowercase n is dropped: "gehen" gives "gehe", "Haus" has no final n, and the
    // capital N of "OHN" stays.
    void stemDropsOnlyAFinalN_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("stem");
        QTest::newRow("verb") << "gehen" << "gehe";
        QTest::newRow("noun") << "Haus" << "Haus";
        QTest::newRow("capital N stays") << "OHN" << "OHN";
    }

    void stemDropsOnlyAFinalN()
    {
        QFETCH(QString, headword);
        QFETCH(QString, stem);
        QCOMPARE(HighlightTextSpanBuilder(headword).stem(), stem);
    }

    // The drawing: boxes for tappable words only, and the cut after the last allowed line.
    void spanTextLaysOutWordsAndCuts()
    {
        // 120 pixels is narrow enough that the 1000-character text below runs to many lines.
        SpanText text;
        text.setWidth(120);
        text.setRuns(TextRuns::toVariantList(HighlightTextSpanBuilder("gehen").build("Ich gehe nach Hause")));
        QStringList boxed;
        for (const QVariant &box : text.wordBoxes())
            boxed << box.toMap().value("text").toString();
        // The highlighted "gehe" has no box, so highlighted words cannot be tapped and only plain
        // words of three or more letters get boxes.
        QCOMPARE(boxed, QStringList({"Ich", "nach", "Hause"}));
        QCOMPARE(text.text(), QStringLiteral("Ich gehe nach Hause"));

        // 200 repetitions of "Wort " make 1000 characters, far more than three lines at this
        // width.
        const QString longText = QStringLiteral("Wort ").repeated(200);
        text.setRuns(TextRuns::toVariantList(TapableWordTextSpanBuilder().build(longText)));
        QVERIFY(text.lineCount() > 3);
        QVERIFY(!text.truncated());
        const qreal fullHeight = text.implicitHeight();
        // Capping at three lines marks the text as cut and lowers its height.
        text.setMaximumLineCount(3);
        QCOMPARE(text.lineCount(), 3);
        QVERIFY(text.truncated());
        QVERIFY(text.implicitHeight() < fullHeight);
        // Every remaining box lies above the new height, so no box is left for a word past the
        // cut.
        for (const QVariant &box : text.wordBoxes())
            QVERIFY(box.toMap().value("y").toReal() < text.implicitHeight());
    }

    // The arrow keys walk the words; a word broken over two lines is one stop.
    void arrowKeysWalkTheWords_data()
    {
        // Each row starts at the first box of "from", presses a key and expects to land on the
        // first box of "to".
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("right") << "Wir" << int(Qt::Key_Right) << "kaufen";
        QTest::newRow("right over a broken word") << "Donaudampfschifffahrtsgesellschaft" << int(Qt::Key_Right) << "ein";
        QTest::newRow("left onto a broken word") << "ein" << int(Qt::Key_Left) << "Donaudampfschifffahrtsgesellschaft";
        QTest::newRow("right at the end stays") << "ein" << int(Qt::Key_Right) << "ein";
        QTest::newRow("left at the start stays") << "Wir" << int(Qt::Key_Left) << "Wir";
        QTest::newRow("home") << "ein" << int(Qt::Key_Home) << "Wir";
        QTest::newRow("end") << "kaufen" << int(Qt::Key_End) << "ein";
    }
    void arrowKeysWalkTheWords()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        SpanText text;
        // At 90 pixels the long compound cannot fit on one line, so it breaks and yields two or
        // more boxes with the same text, which the check below requires.
        text.setWidth(90);
        text.setRuns(TextRuns::toVariantList(
            TapableWordTextSpanBuilder().build("Wir kaufen Donaudampfschifffahrtsgesellschaft ein")));
        QStringList boxes;
        for (const QVariant &box : text.wordBoxes())
            boxes << box.toMap().value("text").toString();
        QVERIFY2(boxes.count("Donaudampfschifffahrtsgesellschaft") >= 2, qPrintable(boxes.join('|')));
        // indexOf gives the first box of a text, which for the broken word is its first line.
        const int start = int(boxes.indexOf(from));
        // wordBoxTowards gives the index of the box the key leads to; at either end it stays on
        // the same box.
        const int reached = text.wordBoxTowards(start, key);
        QVERIFY(reached >= 0);
        QCOMPARE(boxes.at(reached), to);
        // A broken word is entered at its first line.
        QCOMPARE(reached, int(boxes.indexOf(to)));
        // A key other than the arrows, Home and End gives -1.
        QCOMPARE(text.wordBoxTowards(start, Qt::Key_A), -1);
    }
};

QTEST_MAIN(TstSpanBuilders)
#include "tst_span_builders.moc"
