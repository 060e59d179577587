#pragma once
// Builds the light and dark theme data. It keeps no state and never notifies; the frame asks
// again with the current appearance (ThemeUtils.isDark) whenever that changes.
#include "common/ui_utils/theme_data.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class ThemeProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum ThemeMode { System, Light, Dark };
    Q_ENUM(ThemeMode)

    static ThemeProvider &instance();
    static ThemeProvider *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static ThemeData getTheme(bool isDarkMode = false);
    Q_INVOKABLE static ThemeMode getThemeMode() { return System; }
    // The transition of pages shown without their own, per platform.
    static ThemeData::PageTransition noTransitionsOnWeb();

private:
    ThemeProvider() = default;
};
