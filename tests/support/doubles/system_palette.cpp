/*
 * Sets the application palette to dark or light window colours. The colours are laid over the
 * palette the application had at the first call, and nullopt restores that palette.
 */
#include "support/doubles/system_palette.h"

#include <QGuiApplication>
#include <QPalette>

namespace testsupport {

void setSystemDark(std::optional<bool> dark)
{
    // A static local is captured only on the first call. Later calls therefore build on this first
    // palette, not on one a previous call set. The first call must come before anything else
    // changes the palette.
    static const QPalette original = QGuiApplication::palette();
    if (!dark) {
        QGuiApplication::setPalette(original);
        return;
    }
    QPalette palette = original;
    palette.setColor(QPalette::Window, *dark ? QColor(0x20, 0x20, 0x20) : QColor(0xfa, 0xfa, 0xfa));
    palette.setColor(QPalette::WindowText,
                     *dark ? QColor(0xf0, 0xf0, 0xf0) : QColor(0x10, 0x10, 0x10));
    QGuiApplication::setPalette(palette);
}

} // namespace testsupport
