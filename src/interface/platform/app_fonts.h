#pragma once

#include <QString>
#include <QStringList>

// The application's font families: the serif family the screens call "Libre", and a CJK family
// with a real bold face ahead of the system's CJK font, so bold Chinese renders bold.
class AppFonts
{
public:
    static inline const QString kLibre = QStringLiteral("Libre");

    // Loads the serif faces into the font database, makes "Libre" resolve to them and puts the
    // CJK families behind the application font. Returns the serif family loaded, "" when none of
    // its files was found (the screens then get the system's serif through the same name).
    static QString load();

    // CJK families in order of preference; the first one installed wins, the rest are fallbacks.
    static QStringList cjkFamilies();
};
