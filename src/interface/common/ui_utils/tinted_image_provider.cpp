#include "common/ui_utils/tinted_image_provider.h"

#include <QFile>
#include <QPainter>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Asset names only: a bare file name cannot reach outside the images folder.
const QRegularExpression kId(QStringLiteral("^([0-9A-Fa-f]{6})/([A-Za-z0-9_]+\\.svg)$"));

} // namespace

TintedImageProvider::TintedImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{}

void TintedImageProvider::install(QQmlEngine &engine)
{
    if (!engine.imageProvider(QStringLiteral("tinted")))
        engine.addImageProvider(QStringLiteral("tinted"), new TintedImageProvider);
}

QByteArray TintedImageProvider::withoutPlate(const QByteArray &svg)
{
    QByteArray out;
    QXmlStreamReader reader(svg);
    QXmlStreamWriter writer(&out);
    int skipping = 0; // depth inside the plate
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            return {};
        if (skipping > 0) {
            if (reader.isStartElement())
                ++skipping;
            else if (reader.isEndElement())
                --skipping;
            continue;
        }
        if (reader.isStartElement() && reader.attributes().value(QLatin1String("id")) == QLatin1String("plate")) {
            skipping = 1;
            continue;
        }
        writer.writeCurrentToken(reader);
    }
    return out;
}

QImage TintedImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QRegularExpressionMatch match = kId.match(id);
    if (!match.hasMatch()) {
        qWarning("tinted image: malformed id \"%s\"", qPrintable(id));
        return {};
    }
    QFile file(QStringLiteral(":/assets/images/") + match.captured(2));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("tinted image: no drawing \"%s\"", qPrintable(match.captured(2)));
        return {};
    }
    QSvgRenderer renderer(withoutPlate(file.readAll()));
    if (!renderer.isValid()) {
        qWarning("tinted image: \"%s\" is not a readable drawing", qPrintable(match.captured(2)));
        return {};
    }

    QSize target = renderer.defaultSize();
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        target = target.scaled(requestedSize, Qt::KeepAspectRatio);
    else if (requestedSize.height() > 0)
        target = QSize(qMax(1, target.width() * requestedSize.height() / qMax(1, target.height())),
                       requestedSize.height());
    else if (requestedSize.width() > 0)
        target = QSize(requestedSize.width(),
                       qMax(1, target.height() * requestedSize.width() / qMax(1, target.width())));

    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), QColor(u'#' + match.captured(1)));
    painter.end();
    if (size)
        *size = image.size();
    return image;
}
