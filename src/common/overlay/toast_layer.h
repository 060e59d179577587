#pragma once
// The toast, loading-overlay and popup layer drawn above all pages.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ToastLayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ToastLayer &instance();
    static ToastLayer *create(class QQmlEngine *, class QJSEngine *) { return &instance(); }

    // A text toast shown for durationMs, closed early by a tap.
    Q_INVOKABLE void showText(const QString &text, int durationMs);
    // A loading overlay that blocks taps; returns its id.
    Q_INVOKABLE int showLoading();
    Q_INVOKABLE void closeAllLoading();
    Q_INVOKABLE void closeAll();
};
