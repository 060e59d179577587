#pragma once
// The theme data of the page stack: what the frame applies to the window and its pages.
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class TextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(qreal pixelSize MEMBER pixelSize)
    // CSS weight (400 regular, 600 semi-bold); 0 keeps the toolkit's default.
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(QColor color MEMBER color)
    // Laid out on the alphabetic baseline (the toolkit's default for Latin and CJK text alike).
    Q_PROPERTY(bool alphabeticBaseline MEMBER alphabeticBaseline)
public:
    qreal pixelSize = 0;
    int weight = 0;
    QColor color;
    bool alphabeticBaseline = false;

    bool operator==(const TextStyle &) const = default;
};

class ThemeData
{
    Q_GADGET
    QML_VALUE_TYPE(themeData)
    Q_PROPERTY(bool dark MEMBER dark)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor indicator MEMBER indicator)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor canvas MEMBER canvas)
    Q_PROPERTY(QColor textSelection MEMBER textSelection)
    Q_PROPERTY(QColor selectionHandle MEMBER selectionHandle)
    Q_PROPERTY(TextStyle subtitle1 MEMBER subtitle1)
    Q_PROPERTY(TextStyle bodyText2 MEMBER bodyText2)
    Q_PROPERTY(TextStyle subtitle2 MEMBER subtitle2)
    Q_PROPERTY(TextStyle inputHint MEMBER inputHint)
    Q_PROPERTY(QColor inputFill MEMBER inputFill)
    Q_PROPERTY(QColor inputFocus MEMBER inputFocus)
    Q_PROPERTY(QColor inputBorder MEMBER inputBorder)
    Q_PROPERTY(qreal inputBorderWidth MEMBER inputBorderWidth)
    Q_PROPERTY(qreal inputFocusedBorderWidth MEMBER inputFocusedBorderWidth)
    Q_PROPERTY(qreal inputBorderTopRadius MEMBER inputBorderTopRadius)
    Q_PROPERTY(QColor titleBarBackground MEMBER titleBarBackground)
    Q_PROPERTY(QColor titleBarForeground MEMBER titleBarForeground)
    Q_PROPERTY(qreal titleBarElevation MEMBER titleBarElevation)
    // Status-bar icons over the title bar: light icons on a dark bar.
    Q_PROPERTY(bool statusBarLightIcons MEMBER statusBarLightIcons)
    Q_PROPERTY(QColor divider MEMBER divider)
    Q_PROPERTY(qreal dividerSpace MEMBER dividerSpace)
    Q_PROPERTY(qreal dividerThickness MEMBER dividerThickness)
    Q_PROPERTY(PageTransition pageTransition MEMBER pageTransition)
public:
    // Used when a page is shown without a transition of its own (the first page, not-found).
    enum PageTransition { FadeUpwards, HorizontalSlide };
    Q_ENUM(PageTransition)

    bool dark = false;
    QColor error, primary, accent, indicator, background, canvas, textSelection, selectionHandle;
    TextStyle subtitle1, bodyText2, subtitle2, inputHint;
    QColor inputFill, inputFocus, inputBorder;
    qreal inputBorderWidth = 0, inputFocusedBorderWidth = 0, inputBorderTopRadius = 0;
    QColor titleBarBackground, titleBarForeground;
    qreal titleBarElevation = 0;
    bool statusBarLightIcons = false;
    QColor divider;
    qreal dividerSpace = 0, dividerThickness = 0;
    PageTransition pageTransition = FadeUpwards;

    bool operator==(const ThemeData &) const = default;
};
