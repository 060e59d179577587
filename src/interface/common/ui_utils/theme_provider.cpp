/*
 * Builds a new ThemeData value on each getTheme call from a light or dark choice and keeps nothing
 * between calls. The provider is a function-local static that create hands to QML. Every colour
 * comes from a pair of literals chosen by isDarkMode, except the input colours, which
 * ThemeUtils::colorC2 picks from the system appearance.
 */
#include "common/ui_utils/theme_provider.h"

#include "common/ui_utils/theme_utils.h"
#include "util/device.h"

#include <QQmlEngine>

ThemeProvider &ThemeProvider::instance()
{
    static ThemeProvider provider;
    return provider;
}

ThemeProvider *ThemeProvider::create(QQmlEngine *, QJSEngine *)
{
    // The object has static storage, so the engine must not take ownership of it and delete it.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

ThemeData::PageTransition ThemeProvider::noTransitionsOnWeb()
{
    // iOS and macOS get the horizontal slide; every other platform fades upwards.
    return Device::isIOS() || Device::isMacOS() ? ThemeData::HorizontalSlide
                                                : ThemeData::FadeUpwards;
}

ThemeData ThemeProvider::getTheme(bool isDarkMode)
{
    const auto c = [](QRgb rgba) { return QColor::fromRgba(rgba); };
    // Returns the second literal when isDarkMode is true, else the first.
    const auto pick = [&](QRgb light, QRgb dark) { return c(isDarkMode ? dark : light); };
    const QColor ink = c(0xFF142C41);

    ThemeData t;
    t.dark = isDarkMode;
    t.error = pick(0xFFDE0500, 0xFFF05050);
    t.primary = pick(0xFFF2E8C3, 0xFF50687D);
    t.accent = pick(0xFF142C41, 0xFFF2E8C3);
    t.indicator = t.accent;
    t.background = pick(0xFFFFFFFF, 0xFF3C3C3C);
    t.canvas = pick(0xFFFFFFFF, 0xFF4C4C4C);
    t.textSelection = ThemeUtils::withAlpha(ink, 70);
    t.selectionHandle = ink;
    // Fields in TextStyle order: pixelSize, weight (0 keeps the toolkit's default), color,
    // alphabeticBaseline.
    t.subtitle1 = {14, 0, pick(0xFF142C41, 0xFF50687D), true};
    // bodyText2 is a copy of subtitle1, so the two always match.
    t.bodyText2 = t.subtitle1;
    t.subtitle2 = {12, 400, pick(0xFF142C41, 0xFFF2E8C3), false};
    t.inputHint = {14, 0, pick(0xFFF2E8C3, 0xFF50687D), false};
    // The input colours follow the system rather than isDarkMode; the frame passes the system's.
    t.inputFill = ThemeUtils::colorC2();
    // Focus and border take the fill colour, so the input shows one colour in every state.
    t.inputFocus = t.inputFill;
    t.inputBorder = t.inputFill;
    t.inputBorderWidth = 3;
    t.inputFocusedBorderWidth = 2;
    t.inputBorderTopRadius = 4;
    t.titleBarBackground = pick(0xFFFFFFFF, 0xFF3C3C3C);
    t.titleBarForeground = pick(0xFF3C3C3C, 0xFFFFFFFF);
    t.titleBarElevation = 0;
    t.statusBarLightIcons = isDarkMode;
    t.divider = pick(0xFF142C41, 0xFFF2E8C3);
    t.dividerSpace = 0.6;
    t.dividerThickness = 0.6;
    t.pageTransition = noTransitionsOnWeb();
    return t;
}
