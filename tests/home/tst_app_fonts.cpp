// The fonts loaded at start: "Libre" is the serif face, and bold Chinese comes from a CJK font
// that has a bold face.
#include "platform/app_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

namespace {

// The fonts that actually draw `text` in `font`.
QList<QRawFont> facesDrawing(const QString &text, const QFont &font)
{
    // Each glyph run is drawn with one raw font, so collecting the runs lists every face that
    // draws the text, fallback faces included.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<QRawFont> faces;
    for (const QGlyphRun &run : layout.glyphRuns())
        faces.append(run.rawFont());
    return faces;
}

} // namespace

class TstAppFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Skips the whole test case when the Linux Libertine file is missing. Otherwise
        // AppFonts::load must return the serif family it registered.
        if (!QFile::exists(QStringLiteral("/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf")))
            QSKIP("fonts-linuxlibertine is not installed");
        QCOMPARE(AppFonts::load(), QStringLiteral("Linux Libertine O"));
    }

    void libreIsTheSerifFace()
    {
        QFont libre(AppFonts::kLibre);
        QCOMPARE(QFontInfo(libre).family(), QStringLiteral("Linux Libertine O"));
        // With bold set, a single Linux Libertine O face of bold weight must draw the whole word.
        libre.setWeight(QFont::Bold);
        const QList<QRawFont> faces = facesDrawing(QStringLiteral("gehen"), libre);
        QCOMPARE(faces.size(), 1);
        QCOMPARE(faces.first().familyName().toLower(), QStringLiteral("linux libertine o"));
        QCOMPARE(faces.first().weight(), int(QFont::Bold));
    }

    void boldChineseIsDrawnBold_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("application font") << QGuiApplication::font().family();
        QTest::newRow("Libre") << AppFonts::kLibre;
    }

    void boldChineseIsDrawnBold()
    {
        QFETCH(QString, family);
        // The test needs the first of AppFonts::cjkFamilies to be installed and skips when it is
        // not.
        if (!QFontDatabase::families().contains(AppFonts::cjkFamilies().first()))
            QSKIP("fonts-noto-cjk is not installed");
        QFont font(QGuiApplication::font());
        // The application font row keeps the font as it is, while the Libre row replaces its
        // family list.
        if (family != font.family())
            font.setFamilies({family});
        font.setWeight(QFont::Bold);
        const QList<QRawFont> faces = facesDrawing(QStringLiteral("走，去"), font);
        QVERIFY(!faces.isEmpty());
        for (const QRawFont &face : faces) {
            QVERIFY2(face.familyName().startsWith(QStringLiteral("Noto Sans CJK"), Qt::CaseInsensitive),
                     qPrintable(face.familyName()));
            // Every run must come from a Noto Sans CJK face of at least bold weight, even when the
            // family asked for is Libre.
            QVERIFY(face.weight() >= int(QFont::Bold));
        }
    }
};

QTEST_MAIN(TstAppFonts)
#include "tst_app_fonts.moc"
