/*
 * Brightens a colour by shifting red, green and blue by a share of 255, clamping each and keeping
 * alpha.
 */
#include "common/ui_utils/tiny_color.h"

#include <QtGlobal>

#include <cmath>

TinyColor TinyColor::brighten(int amount) const
{
    // For amount 10, delta is lround(-25.5) = -26, so each channel rises by 26.
    const int delta = static_cast<int>(std::lround(255.0 * -(amount / 100.0)));
    const auto shift = [delta](int channel) { return qBound(0, channel - delta, 255); };
    const QRgb rgba = m_color.rgba();
    return TinyColor(QColor(shift(qRed(rgba)), shift(qGreen(rgba)), shift(qBlue(rgba)), qAlpha(rgba)));
}
