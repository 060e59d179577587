#pragma once
// The palette. Every colour is looked up again on each call, so whatever is built after the
// system switches between light and dark gets the new colours.
#include "common/ui_utils/theme_data.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class ThemeUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // For QML: the same colours, notified when the system appearance changes.
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor colorC0 READ colorC0 NOTIFY changed)
    Q_PROPERTY(QColor colorC0Light READ colorC0Light NOTIFY changed)
    Q_PROPERTY(QColor colorC1 READ colorC1 NOTIFY changed)
    Q_PROPERTY(QColor colorC2 READ colorC2 NOTIFY changed)
    Q_PROPERTY(QColor colorC3 READ colorC3 NOTIFY changed)
    Q_PROPERTY(QColor colorC4 READ colorC4 NOTIFY changed)
    Q_PROPERTY(QColor greenColor READ greenColor NOTIFY changed)
    Q_PROPERTY(QColor dialogColor READ dialogColor NOTIFY changed)
    Q_PROPERTY(QColor faintTextColor READ faintTextColor NOTIFY changed)
    // The theme data of the current appearance, for the pieces that apply its selection,
    // input, title-bar and divider settings.
    Q_PROPERTY(ThemeData theme READ theme NOTIFY changed)
public:
    static ThemeUtils &instance();
    static ThemeUtils *create(QQmlEngine *, QJSEngine *);

    static bool isDark();
    static QColor colorC0();
    static QColor colorC0Light();
    static QColor colorC1();
    static QColor colorC2();
    static QColor colorC3();
    static QColor colorC4();
    static QColor greenColor();
    // The surface of dialogs, menus and sheets that open above a page.
    static QColor dialogColor();
    // Small secondary texts of wordbook rows ("Most Recent", counts): greyColor(300) is too faint
    // on the dark pages, so dark mode takes greyColor(500).
    static QColor faintTextColor();
    static ThemeData theme();
    // An opaque grey for level 0..1000: 0 is the background's extreme (white on light, black on
    // dark), 1000 the opposite. A QML binding that calls it should also read isDark to follow
    // appearance changes.
    Q_INVOKABLE static QColor greyColor(int level);
    // color with its alpha replaced (0..255); a convenience for QML, which lacks one in 6.4.
    Q_INVOKABLE static QColor withAlpha(const QColor &color, int alpha);
    Q_INVOKABLE static QColor brighten(const QColor &color, int amount);

Q_SIGNALS:
    void changed();

private:
    ThemeUtils();
};
