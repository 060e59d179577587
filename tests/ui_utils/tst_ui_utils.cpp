/*
 * Tests the interface helpers: a row model that turns a new row list into few signals, grey and
 * brighten colour arithmetic, the light and dark palettes, the appearance taken from an
 * environment variable or the system palette, the theme data, the web view sheet's gate on
 * addresses, and the tinted drawing provider. Several of these are singletons shared by every test
 * (SystemAppearance, ThemeUtils, WebViewSheetModel), and setSystemDark forces the brightness they
 * all read. cleanup() therefore puts the forced brightness, the ORVANE_APPEARANCE variable and the
 * sheet back after each test, so no test sees the state another one left.
 */
#include "support/doubles/system_palette.h"

#include <QtTest>

#include "common/ui_utils/row_list_model.h"
#include "common/ui_utils/theme_provider.h"
#include "common/ui_utils/theme_utils.h"
#include "common/ui_utils/tinted_image_provider.h"
#include "common/ui_utils/tiny_color.h"
#include "features/webview/web_view_sheet_model.h"
#include "platform/system_appearance.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

using ColorFn = QColor (*)();
// Declared so that data rows can hold a plain colour function, which palette() fetches and calls.
Q_DECLARE_METATYPE(ColorFn)

namespace {
// Rows "key:text": the key tells which row it is, the text what it shows.
class KeyedRows : public RowListModel<QString>
{
public:
    // Gives the row's whole "key:text" string for every role; an out-of-range row yields an empty
    // QVariant through value() rather than an assertion.
    QVariant data(const QModelIndex &index, int) const override { return rows().value(index.row()); }
    // The first predicate says two rows are the same row when their keys before the colon match,
    // and the second says such a row still shows the same thing only when the whole string
    // matches. So "b:1" to "b:2" is one row changed in place, while "b:1" to "x:1" is a different
    // row.
    void set(const QStringList &next)
    {
        setRows(next, [](const QString &a, const QString &b) { return a.section(':', 0, 0) == b.section(':', 0, 0); },
                [](const QString &a, const QString &b) { return a == b; });
    }
};

// The empty spec needs its own case: splitting "" on spaces gives one empty string, which would be
// a row, instead of no rows.
QStringList keyed(const QString &spec)
{
    return spec.isEmpty() ? QStringList{} : spec.split(' ');
}
} // namespace

// Every test either sets the forced brightness itself or relies on cleanup() having reset it to
// the system's light state.
class TestUiUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Resets the shared singletons and the environment after each test, so a dark switch, an
    // appearance override or an open sheet cannot leak into the next data row.
    void cleanup()
    {
        testsupport::setSystemDark(std::nullopt);
        qunsetenv("ORVANE_APPEARANCE");
        WebViewSheetModel::instance().close();
    }

    // What a view sees of a move to new rows: "-first..last" removed, "+first..last" inserted,
    // "=first..last" changed in place, in the order signalled.
    void rowListModelMovesWithFewSignals_data()
    {
        // The "equal ends stay" row traced: before is a b c d and after is a x d:2. The shared
        // head a and the shared tail key d are kept. In the middle, b becomes x in place (=1..1)
        // and c is removed (-2..2). d, now at row 2, shows a new text (=2..2).
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("signals");
        QTest::newRow("the same rows") << "a:1 b:1" << "a:1 b:1" << QStringList{};
        QTest::newRow("one row shows another text") << "a:1 b:1 c:1" << "a:1 b:2 c:1" << QStringList{"=1..1"};
        // Different keys at the same positions are still signalled as changes in place, not as
        // removals followed by insertions.
        QTest::newRow("every row another: replaced in place") << "a:1 b:1 c:1" << "x:1 y:1 z:1"
                                                               << QStringList{"=0..2"};
        QTest::newRow("more new rows: replaced, then inserted") << "a:1 b:1" << "x:1 y:1 z:1"
                                                                << QStringList{"=0..1", "+2..2"};
        QTest::newRow("fewer new rows: replaced, then removed") << "a:1 b:1 c:1" << "x:1"
                                                                << QStringList{"=0..0", "-1..2"};
        QTest::newRow("equal ends stay") << "a:1 b:1 c:1 d:1" << "a:1 x:1 d:2"
                                         << QStringList{"=1..1", "-2..2", "=2..2"};
        QTest::newRow("a row in front") << "a:1 b:1" << "x:1 a:1 b:1" << QStringList{"+0..0"};
        QTest::newRow("from none") << "" << "a:1 b:1" << QStringList{"+0..1"};
        QTest::newRow("to none") << "a:1 b:1" << "" << QStringList{"-0..1"};
    }

    // The three connections record every range in the order it is emitted. The reset spy shows
    // that no move falls back to a whole-model reset, which would make a view lose its scroll
    // position and delegates.
    void rowListModelMovesWithFewSignals()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, signals);
        KeyedRows model;
        model.set(keyed(before));
        QStringList seen;
        const auto range = [&seen](const char *kind, int first, int last) {
            seen << QStringLiteral("%1%2..%3").arg(QLatin1String(kind)).arg(first).arg(last);
        };
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int first, int last) { range("-", first, last); });
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int first, int last) { range("+", first, last); });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to) { range("=", from.row(), to.row()); });
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Only this second set() is observed, because the connections are made after the model
        // holds the "before" rows.
        model.set(keyed(after));
        QCOMPARE(seen, signals);
        QCOMPARE(model.rows(), keyed(after));
        QCOMPARE(reset.count(), 0);
    }

    // Light and dark mirror each other around 255: light 500 is 0x7F = 127 and dark 500 is 0x80 =
    // 128, and the two add up to 255.
    void greyColor_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("level");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("light 0") << false << 0 << QRgb(0xFFFFFFFF);
        QTest::newRow("light 500") << false << 500 << QRgb(0xFF7F7F7F);
        QTest::newRow("light 1000") << false << 1000 << QRgb(0xFF000000);
        QTest::newRow("dark 0") << true << 0 << QRgb(0xFF000000);
        QTest::newRow("dark 500") << true << 500 << QRgb(0xFF808080);
        QTest::newRow("dark 1000") << true << 1000 << QRgb(0xFFFFFFFF);
        QTest::newRow("dark 2 rounds down") << true << 2 << QRgb(0xFF010101);
    }
    void greyColor()
    {
        QFETCH(bool, dark);
        QFETCH(int, level);
        QFETCH(QRgb, expected);
        // The grey depends on the brightness, so the brightness is forced before the colour is
        // read.
        testsupport::setSystemDark(dark);
        QCOMPARE(ThemeUtils::greyColor(level).rgba(), expected);
    }

    // The amount is a percentage of 255 added to each channel. For 20, 51 is added: red 242 + 51
    // clamps to 255, green 118 + 51 = 169, blue 18 + 51 = 69. For 10, 25.5 rounds to 26. Alpha is
    // never touched, and each channel is clamped at 0 and at 255.
    void brighten_data()
    {
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("by 20, red clamped") << QRgb(0xFFF27612) << 20 << qRgba(255, 169, 69, 255);
        QTest::newRow("by 0 unchanged") << QRgb(0xFFF27612) << 0 << QRgb(0xFFF27612);
        QTest::newRow("alpha kept") << QRgb(0x80102030) << 10 << qRgba(0x10 + 26, 0x20 + 26, 0x30 + 26, 0x80);
        QTest::newRow("negative clamps at 0") << QRgb(0xFF102030) << -20 << qRgba(0, 0, 0, 255);
        QTest::newRow("beyond 100 clamps at 255") << QRgb(0xFF000000) << 150 << QRgb(0xFFFFFFFF);
    }
    void brighten()
    {
        QFETCH(QRgb, color);
        QFETCH(int, amount);
        QFETCH(QRgb, expected);
        // Checks three things: brighten returns a new colour, the original TinyColor stays as it
        // was, and the free function ::brighten gives the same result.
        const TinyColor original(QColor::fromRgba(color));
        QCOMPARE(original.brighten(amount).color().rgba(), expected);
        QCOMPARE(original.color().rgba(), color);
        QCOMPARE(::brighten(QColor::fromRgba(color), amount).rgba(), expected);
    }

    void palette_data()
    {
        // Each row pairs a palette function with its light and its dark value.
        QTest::addColumn<ColorFn>("fn");
        QTest::addColumn<QRgb>("light");
        QTest::addColumn<QRgb>("dark");
        QTest::newRow("colorC0") << ColorFn(&ThemeUtils::colorC0) << QRgb(0xFFF2E8C3) << QRgb(0xFF50687D);
        QTest::newRow("colorC0Light") << ColorFn(&ThemeUtils::colorC0Light) << QRgb(0xFFFAF5E3) << QRgb(0xFF324A5F);
        QTest::newRow("colorC1") << ColorFn(&ThemeUtils::colorC1) << QRgb(0xFFF5B747) << QRgb(0xFFD79929);
        QTest::newRow("colorC2") << ColorFn(&ThemeUtils::colorC2) << QRgb(0xFFF27612) << QRgb(0xFFCA5808);
        QTest::newRow("colorC3") << ColorFn(&ThemeUtils::colorC3) << QRgb(0xFFDE0500) << QRgb(0xFFF05050);
        QTest::newRow("colorC4") << ColorFn(&ThemeUtils::colorC4) << QRgb(0xFF142C41) << QRgb(0xFFF2E8C3);
        QTest::newRow("greenColor") << ColorFn(&ThemeUtils::greenColor) << QRgb(0xFF16DE27) << QRgb(0xFF58EE64);
        QTest::newRow("dialogColor") << ColorFn(&ThemeUtils::dialogColor) << QRgb(0xFFFFFFFF) << QRgb(0xFF4C4C4C);
        QTest::newRow("faintTextColor") << ColorFn(&ThemeUtils::faintTextColor) << QRgb(0xFFB2B2B2) << QRgb(0xFF808080);
    }
    // Each call reads the appearance again: no colour is cached across a switch.
    void palette()
    {
        QFETCH(ColorFn, fn);
        QFETCH(QRgb, light);
        QFETCH(QRgb, dark);
        // The spy is set up before the switches. Because the brightness changes at least twice in
        // the three switches below, at least two signals must arrive, even if the first switch to
        // light changes nothing.
        QSignalSpy changed(&ThemeUtils::instance(), &ThemeUtils::changed);
        testsupport::setSystemDark(false);
        QCOMPARE(fn().rgba(), light);
        testsupport::setSystemDark(true);
        QVERIFY(ThemeUtils::isDark());
        QCOMPARE(fn().rgba(), dark);
        testsupport::setSystemDark(false);
        QCOMPARE(fn().rgba(), light);
        QVERIFY(changed.count() >= 2);
    }

    void appearanceSources_data()
    {
        // The ORVANE_APPEARANCE variable overrides the palette when it says dark or light, in any
        // letter case ("Light" counts). Any other value, such as "dim", is ignored and the palette
        // decides.
        QTest::addColumn<QString>("environment");
        QTest::addColumn<bool>("darkPalette");
        QTest::addColumn<bool>("expected");
        QTest::newRow("light palette") << QString() << false << false;
        QTest::newRow("dark palette") << QString() << true << true;
        QTest::newRow("environment dark wins") << QStringLiteral("dark") << false << true;
        QTest::newRow("environment light wins") << QStringLiteral("Light") << true << false;
        QTest::newRow("unknown environment ignored") << QStringLiteral("dim") << true << true;
    }
    // The palette change reaches the appearance as the platform delivers it, by event.
    void appearanceSources()
    {
        QFETCH(QString, environment);
        QFETCH(bool, darkPalette);
        QFETCH(bool, expected);
        if (!environment.isEmpty())
            qputenv("ORVANE_APPEARANCE", environment.toUtf8());
        // The original palette is kept so the application can be given it back at the end of the
        // test.
        const QPalette original = QGuiApplication::palette();
        QPalette palette = original;
        // A dark window colour together with white window text is what makes a palette read as
        // dark here; the light case uses the reverse.
        palette.setColor(QPalette::Window, darkPalette ? QColor(0x30, 0x30, 0x30) : QColor(0xF0, 0xF0, 0xF0));
        palette.setColor(QPalette::WindowText, darkPalette ? Qt::white : Qt::black);
        // refresh() comes after the variable is set, so the appearance reads it. The palette
        // itself then arrives through setPalette, the way the platform would deliver it.
        SystemAppearance::instance().refresh();
        QGuiApplication::setPalette(palette);
        QCOMPARE(SystemAppearance::instance().isDark(), expected);
        QCOMPARE(ThemeUtils::isDark(), expected);
        // The palette and the variable are restored and the appearance refreshed, and the check
        // confirms that the test environment is back to light for the tests that follow.
        QGuiApplication::setPalette(original);
        qunsetenv("ORVANE_APPEARANCE");
        SystemAppearance::instance().refresh();
        QVERIFY(!SystemAppearance::instance().isDark());
    }

    // One signal for each change of brightness; a palette that says the same again gives none.
    void darkChangesAreSignalledOnce()
    {
        // Starting from a refreshed state means the spy counts only the changes made below.
        SystemAppearance::instance().refresh();
        QSignalSpy spy(&SystemAppearance::instance(), &SystemAppearance::darkChanged);
        testsupport::setSystemDark(true);
        QVERIFY(SystemAppearance::instance().isDark());
        QCOMPARE(spy.count(), 1);
        // Forcing dark a second time leaves the brightness unchanged, so no second signal may
        // follow.
        testsupport::setSystemDark(true);
        QCOMPARE(spy.count(), 1);
        // std::nullopt releases the forced brightness and the appearance falls back to the light
        // test palette. That second signal carries false as its argument.
        testsupport::setSystemDark(std::nullopt);
        QVERIFY(!SystemAppearance::instance().isDark());
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    void theme_data()
    {
        // One row per brightness holds the colours that differ between the light and dark themes.
        // Fields that are the same in both are checked with fixed values in theme().
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QRgb>("error");
        QTest::addColumn<QRgb>("primary");
        QTest::addColumn<QRgb>("accent");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("canvas");
        QTest::addColumn<QRgb>("subtitle1");
        QTest::addColumn<QRgb>("subtitle2");
        QTest::addColumn<QRgb>("hint");
        QTest::addColumn<QRgb>("titleBarBackground");
        QTest::addColumn<QRgb>("titleBarForeground");
        QTest::addColumn<QRgb>("divider");
        QTest::newRow("light") << false << QRgb(0xFFDE0500) << QRgb(0xFFF2E8C3) << QRgb(0xFF142C41)
                               << QRgb(0xFFFFFFFF) << QRgb(0xFFFFFFFF) << QRgb(0xFF142C41)
                               << QRgb(0xFF142C41) << QRgb(0xFFF2E8C3) << QRgb(0xFFFFFFFF)
                               << QRgb(0xFF3C3C3C) << QRgb(0xFF142C41);
        QTest::newRow("dark") << true << QRgb(0xFFF05050) << QRgb(0xFF50687D) << QRgb(0xFFF2E8C3)
                              << QRgb(0xFF3C3C3C) << QRgb(0xFF4C4C4C) << QRgb(0xFF50687D)
                              << QRgb(0xFFF2E8C3) << QRgb(0xFF50687D) << QRgb(0xFF3C3C3C)
                              << QRgb(0xFFFFFFFF) << QRgb(0xFFF2E8C3);
    }
    void theme()
    {
        QFETCH(bool, dark);
        testsupport::setSystemDark(dark);
        // Brightness is forced to match, because some fields follow the system rather than the
        // dark argument, as themeInputColoursFollowSystem shows.
        const ThemeData t = ThemeProvider::getTheme(dark);
        QCOMPARE(t.dark, dark);
        // QTEST compares against the named column of the current row. The indicator is checked
        // against the accent column, so the two must always be equal.
        QTEST(t.error.rgba(), "error");
        QTEST(t.primary.rgba(), "primary");
        QTEST(t.accent.rgba(), "accent");
        QTEST(t.indicator.rgba(), "accent");
        QTEST(t.background.rgba(), "background");
        QTEST(t.canvas.rgba(), "canvas");
        QTEST(t.subtitle1.color.rgba(), "subtitle1");
        QTEST(t.subtitle2.color.rgba(), "subtitle2");
        QTEST(t.inputHint.color.rgba(), "hint");
        QTEST(t.titleBarBackground.rgba(), "titleBarBackground");
        QTEST(t.titleBarForeground.rgba(), "titleBarForeground");
        QTEST(t.divider.rgba(), "divider");
        // The text selection uses colorC4's light value at alpha 70 in both themes, as does the
        // selection handle at full alpha.
        QCOMPARE(t.textSelection.rgba(), qRgba(0x14, 0x2C, 0x41, 70));
        QCOMPARE(t.selectionHandle.rgba(), QRgb(0xFF142C41));
        QCOMPARE(t.subtitle1.pixelSize, 14);
        QVERIFY(t.subtitle1.alphabeticBaseline);
        QCOMPARE(t.bodyText2, t.subtitle1);
        QCOMPARE(t.subtitle2.pixelSize, 12);
        QCOMPARE(t.subtitle2.weight, 400);
        QCOMPARE(t.inputHint.pixelSize, 14);
        QCOMPARE(t.inputFill, ThemeUtils::colorC2());
        QCOMPARE(t.inputFocus, ThemeUtils::colorC2());
        QCOMPARE(t.inputBorder, ThemeUtils::colorC2());
        QCOMPARE(t.inputBorderWidth, 3);
        QCOMPARE(t.inputFocusedBorderWidth, 2);
        QCOMPARE(t.inputBorderTopRadius, 4);
        QCOMPARE(t.titleBarElevation, 0);
        QCOMPARE(t.statusBarLightIcons, dark);
        QCOMPARE(t.dividerSpace, 0.6);
        QCOMPARE(t.dividerThickness, 0.6);
        QCOMPARE(t.pageTransition, ThemeData::FadeUpwards);
        QCOMPARE(ThemeProvider::getThemeMode(), ThemeProvider::System);
    }

    // The input colours follow the system, not the theme asked for.
    void themeInputColoursFollowSystem()
    {
        // With the system dark, asking for the light theme still gives colorC2's dark value as the
        // input fill.
        testsupport::setSystemDark(true);
        QCOMPARE(ThemeProvider::getTheme(false).inputFill.rgba(), QRgb(0xFFCA5808));
    }

    void webViewSheet_data()
    {
        // Only http and https addresses that have a host open the sheet; file addresses, addresses
        // without a host and relative paths are refused.
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << QUrl(QStringLiteral("https://example.org/stac/tc_contract_zh.html")) << true;
        QTest::newRow("http") << QUrl(QStringLiteral("http://127.0.0.1:8080/stac/tc_privacy_zh.html")) << true;
        QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd")) << false;
        QTest::newRow("no host") << QUrl(QStringLiteral("https:///x")) << false;
        QTest::newRow("relative") << QUrl(QStringLiteral("/stac/x.html")) << false;
    }
    void webViewSheet()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, opens);
        auto &sheet = WebViewSheetModel::instance();
        // The return value tells whether the sheet opened, and isOpen() must agree with it.
        QCOMPARE(showWebViewBottomModal(url), opens);
        QCOMPARE(sheet.isOpen(), opens);
        if (opens) {
            QCOMPARE(sheet.url(), url);
            // Back closes the sheet first; the next back goes to the pages.
            QVERIFY(sheet.handleBack());
            QVERIFY(!sheet.isOpen());
            QVERIFY(!sheet.handleBack());
        }
    }

    void webViewSheetSwitchesPage()
    {
        auto &sheet = WebViewSheetModel::instance();
        // Showing a second address while the sheet is open only switches the page, so openChanged
        // fires once for both calls.
        QSignalSpy opened(&sheet, &WebViewSheetModel::openChanged);
        const QUrl first(QStringLiteral("https://example.org/a"));
        const QUrl second(QStringLiteral("https://example.org/b"));
        QVERIFY(sheet.show(first));
        QVERIFY(sheet.show(second));
        QCOMPARE(sheet.url(), second);
        QCOMPARE(opened.count(), 1);
        // A refused address leaves the current page and the open state as they were.
        QVERIFY(!sheet.show(QUrl(QStringLiteral("javascript:alert(1)"))));
        QCOMPARE(sheet.url(), second);
        QVERIFY(sheet.isOpen());
    }

    // The logo in one colour: its plate left out, the book's pages holes in the square.
    void tintedDrawingKeepsOnlyTheInkInOneColour()
    {
        // The id is a six-digit hex colour, a slash and an asset file name. A height of 80 with a
        // width of -1 lets the width follow the drawing's proportions, which gives 250 here.
        TintedImageProvider provider;
        QSize size;
        const QImage tinted =
            provider.requestImage(QStringLiteral("f05050/logo_cn.svg"), &size, QSize(-1, 80)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(tinted.size(), QSize(250, 80));
        QCOMPARE(size, tinted.size());
        // Every fully opaque pixel must be exactly the tint, with alpha 255 and no blend of the
        // drawing's own colours. More than 2000 of them show that the drawing was actually
        // rendered.
        int inked = 0;
        for (int y = 0; y < tinted.height(); ++y) {
            for (int x = 0; x < tinted.width(); ++x) {
                const QRgb p = tinted.pixel(x, y);
                if (qAlpha(p) == 255) {
                    ++inked;
                    QCOMPARE(p, QRgb(0xFFF05050));
                }
            }
        }
        QVERIFY2(inked > 2000, "the mark and the name are drawn");

        // The same drawing is rendered untinted at the same size, so the tinted image can be
        // compared with it point by point.
        QSvgRenderer full(QStringLiteral(":/assets/images/logo_cn.svg"));
        QImage plain(250, 80, QImage::Format_ARGB32);
        plain.fill(Qt::transparent);
        QPainter painter(&plain);
        full.render(&painter);
        painter.end();
        // Between the mark and the name, and inside the left page: the plate shows untinted only.
        for (const QPoint at : {QPoint(84, 10), QPoint(18, 40)}) {
            QCOMPARE(qAlpha(plain.pixel(at)), 255);
            QCOMPARE(qAlpha(tinted.pixel(at)), 0);
        }
        QCOMPARE(tinted.pixel(4, 40), QRgb(0xFFF05050)); // the square's edge
    }

    void tintedDrawingRefusesWhatIsNotAnAsset_data()
    {
        // Refused ids: no colour part, a colour that is not hex, a path leading out of the asset
        // folder, an absolute path, an asset that does not exist, and a file that is not an SVG.
        QTest::addColumn<QString>("id");
        QTest::newRow("no colour") << QStringLiteral("logo_cn.svg");
        QTest::newRow("not a colour") << QStringLiteral("zz0000/logo_cn.svg");
        QTest::newRow("outside the folder") << QStringLiteral("f05050/../images/logo_cn.svg");
        QTest::newRow("absolute path") << QStringLiteral("f05050//etc/passwd");
        QTest::newRow("no such drawing") << QStringLiteral("f05050/missing.svg");
        QTest::newRow("not a drawing") << QStringLiteral("f05050/appwx_logo.png");
    }

    void tintedDrawingRefusesWhatIsNotAnAsset()
    {
        QFETCH(QString, id);
        TintedImageProvider provider;
        QSize size(7, 7);
        // Each refusal must log a warning beginning "tinted image: ". If the message does not
        // come, Qt Test fails the test, so the warning is part of what is checked.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^tinted image: ")));
        // The size given in is preset; only the null image is checked, not what happens to the
        // size.
        QVERIFY(provider.requestImage(id, &size, QSize()).isNull());
    }

    // Painted items draw the provider's images from C++, on the render thread.
    void drawingIsTheProvidersImageKeptPerColourAndSize()
    {
        TintedImageProvider provider;
        QSize size;
        // The same drawing is fetched both ways, at 36 pixels square, so the two results can be
        // compared pixel for pixel.
        const QImage image = provider.requestImage(QStringLiteral("3060f0/chevron_right.svg"), &size, QSize(36, 36));
        const QImage drawn = TintedImageProvider::drawing(QStringLiteral("chevron_right"), qRgb(0x30, 0x60, 0xF0), 36);
        QCOMPARE(drawn.size(), QSize(36, 36));
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));
        // Kept: the same image again, not drawn anew.
        QCOMPARE(TintedImageProvider::drawing(QStringLiteral("chevron_right"), qRgb(0x30, 0x60, 0xF0), 36).cacheKey(),
                 drawn.cacheKey());
        // Another size is a separate entry and is drawn at that size.
        QVERIFY(TintedImageProvider::drawing(QStringLiteral("chevron_right"), qRgb(0x30, 0x60, 0xF0), 18).size()
                == QSize(18, 18));
        // Names are asset names only.
        QVERIFY(TintedImageProvider::drawing(QStringLiteral("../images/chevron_right"), 0, 18).isNull());
    }

    void withoutPlateDropsOnlyThePlate()
    {
        // The plate group and everything inside it is removed, while elements outside it remain.
        const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg"><g id="plate"><rect id="inner"/></g><rect id="ink"/></svg>)";
        const QByteArray out = TintedImageProvider::withoutPlate(svg);
        QVERIFY(!out.contains("plate"));
        QVERIFY(!out.contains("inner"));
        QVERIFY(out.contains("id=\"ink\""));
        // Input whose plate group is never closed yields an empty array rather than partly cut
        // markup.
        QVERIFY(TintedImageProvider::withoutPlate("<svg><g id=\"plate\"></svg>").isEmpty());
    }
};

QTEST_MAIN(TestUiUtils)
#include "tst_ui_utils.moc"
