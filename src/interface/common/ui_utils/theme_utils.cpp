/*
 * Answers palette questions by asking SystemAppearance on every call, so no colour is stored. The
 * single instance relays the appearance's darkChanged as changed, which makes QML re-read every
 * property. The theme and the dialog colour come from ThemeProvider with the current appearance.
 */
#include "common/ui_utils/theme_utils.h"

#include "common/ui_utils/theme_provider.h"
#include "common/ui_utils/tiny_color.h"
#include "platform/system_appearance.h"

#include <QQmlEngine>

#include <cmath>

namespace {
// Reads the appearance anew on each call through ThemeUtils::isDark.
QColor pick(QRgb light, QRgb dark)
{
    return QColor::fromRgba(ThemeUtils::isDark() ? dark : light);
}
} // namespace

ThemeUtils &ThemeUtils::instance()
{
    static ThemeUtils utils;
    return utils;
}

ThemeUtils *ThemeUtils::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

ThemeUtils::ThemeUtils()
{
    // The constructor only runs on the first instance() call, so this connection is made once.
    connect(&SystemAppearance::instance(), &SystemAppearance::darkChanged, this, &ThemeUtils::changed);
}

bool ThemeUtils::isDark()
{
    return SystemAppearance::instance().isDark();
}

QColor ThemeUtils::colorC0() { return pick(0xFFF2E8C3, 0xFF50687D); }
QColor ThemeUtils::colorC0Light() { return pick(0xFFFAF5E3, 0xFF324A5F); }
QColor ThemeUtils::colorC1() { return pick(0xFFF5B747, 0xFFD79929); }
QColor ThemeUtils::colorC2() { return pick(0xFFF27612, 0xFFCA5808); }
QColor ThemeUtils::colorC3() { return pick(0xFFDE0500, 0xFFF05050); }
QColor ThemeUtils::colorC4() { return pick(0xFF142C41, 0xFFF2E8C3); }
QColor ThemeUtils::greenColor() { return pick(0xFF16DE27, 0xFF58EE64); }

QColor ThemeUtils::dialogColor()
{
    // The theme's canvas: in dark mode many pages are black (greyColor(0)), and a near-black card
    // would not stand out from them.
    return ThemeProvider::getTheme(isDark()).canvas;
}

ThemeData ThemeUtils::theme()
{
    return ThemeProvider::getTheme(isDark());
}

QColor ThemeUtils::faintTextColor()
{
    return greyColor(isDark() ? 500 : 300);
}

// Example: level 300 gives v = 77 (76.5 rounded up); light mode gives 255 - 77 = 178 and dark mode
// gives 77. Level 0 gives white on light and black on dark.
QColor ThemeUtils::greyColor(int level)
{
    // std::lround rounds halves away from zero: level 500 gives 128.
    const long v = std::lround(level * 255.0 / 1000.0);
    const int channel = static_cast<int>((isDark() ? v : 255 - v) & 0xFF);
    return QColor(channel, channel, channel, 0xFF);
}

QColor ThemeUtils::withAlpha(const QColor &color, int alpha)
{
    QColor result = color;
    // qBound clamps the alpha, so 300 becomes 255 and -5 becomes 0.
    result.setAlpha(qBound(0, alpha, 255));
    return result;
}

QColor ThemeUtils::brighten(const QColor &color, int amount)
{
    // The leading :: calls the free function from tiny_color.h; without it, lookup would find this
    // member and recurse.
    return ::brighten(color, amount);
}
