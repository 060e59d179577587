#pragma once
// Images of the application's own drawings in one colour: "image://tinted/<RRGGBB>/<name>.svg"
// draws qrc:/assets/images/<name>.svg with every visible pixel in that colour. An element with the
// id "plate" (a backdrop that lets the drawing read on any page) is left out.
#include <QColor>
#include <QQuickImageProvider>

class QQmlEngine;

class TintedImageProvider : public QQuickImageProvider
{
public:
    TintedImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // Makes "image://tinted/..." available to the engine's QML.
    static void install(QQmlEngine &engine);

    // The SVG text without the element whose id is "plate" (and what it holds).
    static QByteArray withoutPlate(const QByteArray &svg);

    // The drawing `name` (a file name without ".svg") `size` pixels square in `rgb`, as the
    // provider makes it; each colour and size is drawn once and kept. Safe on any thread: painted
    // items draw it on the render thread.
    static QImage drawing(const QString &name, QRgb rgb, int size);
};
