#pragma once
// Images of the application's own drawings in one colour: "image://tinted/<RRGGBB>/<name>.svg"
// draws qrc:/assets/images/<name>.svg with every visible pixel in that colour. An element with the
// id "plate" (a backdrop that lets the drawing read on any page) is left out.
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
};
