/*
 * Registers the application's fonts at startup. load adds the serif files of the first directory
 * that yields a family, makes the name Libre resolve to that family, then to the generic serif,
 * then to the CJK families, and appends the CJK families after the current application font's
 * family. It returns the serif family, or an empty text when none loaded.
 */
#include "app_fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

// Linux Libertine from Debian's fonts-linuxlibertine; a bundled copy under assets/fonts wins.
const QStringList kSerifDirs = {QStringLiteral(":/assets/fonts"),
                                QStringLiteral("/usr/share/fonts/opentype/linux-libertine")};
const QStringList kSerifFiles = {QStringLiteral("LinLibertine_R.otf"),
                                 QStringLiteral("LinLibertine_RB.otf"),
                                 QStringLiteral("LinLibertine_RI.otf"),
                                 QStringLiteral("LinLibertine_RBI.otf")};

QString loadSerif()
{
    for (const QString &dir : kSerifDirs) {
        QString family;
        // Every existing file of a directory is added, but the family name comes from the first
        // file that registers.
        for (const QString &file : kSerifFiles) {
            const QString path = QDir(dir).filePath(file);
            if (!QFile::exists(path))
                continue;
            // A file that fails to load gives an id with no families, and the next file is tried.
            const int id = QFontDatabase::addApplicationFont(path);
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (family.isEmpty() && !families.isEmpty())
                family = families.first();
        }
        if (!family.isEmpty())
            return family;
    }
    return {};
}

} // namespace

QStringList AppFonts::cjkFamilies()
{
    // Noto has bold faces; WenQuanYi Micro Hei, the former default, has none.
    return {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")};
}

QString AppFonts::load()
{
    const QString serif = loadSerif();
    QStringList libre;
    if (!serif.isEmpty())
        libre << serif;
    libre << QStringLiteral("serif") << cjkFamilies();
    // Qt tries the substitutes in list order, so with no serif loaded Libre falls through to the
    // generic serif and then to CJK.
    QFont::insertSubstitutions(kLibre, libre);

    QFont font = QGuiApplication::font();
    // Keeping the current family first leaves Latin text as it was; the CJK families only supply
    // missing glyphs.
    QStringList families{font.family()};
    families << cjkFamilies();
    font.setFamilies(families);
    QGuiApplication::setFont(font);
    return serif;
}
