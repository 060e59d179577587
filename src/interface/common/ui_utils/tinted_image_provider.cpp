#include "common/ui_utils/tinted_image_provider.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Asset names only: a bare file name cannot reach outside the images folder.
const QRegularExpression kId(QStringLiteral("^([0-9A-Fa-f]{6})/([A-Za-z0-9_]+\\.svg)$"));
// A bare name without extension, as drawing receives it; ".svg" is appended afterwards.
const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9_]+$"));

// The drawing in the images folder named `file`, in `rgb`, at the requested size (its own without).
QImage render(const QString &file, QRgb rgb, const QSize &requestedSize)
{
    QFile source(QStringLiteral(":/assets/images/") + file);
    if (!source.open(QIODevice::ReadOnly)) {
        qWarning("tinted image: no drawing \"%s\"", qPrintable(file));
        return {};
    }
    // On an XML error withoutPlate returns an empty array, so the renderer is invalid and the
    // warning below runs.
    QSvgRenderer renderer(TintedImageProvider::withoutPlate(source.readAll()));
    if (!renderer.isValid()) {
        qWarning("tinted image: \"%s\" is not a readable drawing", qPrintable(file));
        return {};
    }

    QSize target = renderer.defaultSize();
    // Both sides given: fit inside them with the aspect ratio kept. One side given: the other
    // follows the ratio, so a 24x48 drawing asked for height 96 gets width 24 * 96 / 48 = 48. qMax
    // keeps the size at least 1 and avoids dividing by zero. Neither side: the drawing's own size.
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
    // SourceIn keeps the drawing's alpha and replaces its colour, so the whole shape takes rgb and
    // transparent areas stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), QColor(rgb));
    painter.end();
    return image;
}

} // namespace

QImage TintedImageProvider::drawing(const QString &name, QRgb rgb, int size)
{
    // A handful of drawings in a few colours (two appearances) and sizes.
    static QMutex mutex;
    static QHash<QString, QImage> drawn;
    // The key holds only the low 24 bits of the colour, so colours that differ only in alpha share
    // an entry, for example "icon/ff8800/24".
    const QString key = name + u'/' + QString::number(rgb & 0xFFFFFF, 16) + u'/' + QString::number(size);
    // The lock is held through rendering, so only one drawing is rendered at a time.
    const QMutexLocker lock(&mutex);
    if (const auto it = drawn.constFind(key); it != drawn.cend())
        return *it;
    // Checked after the lookup; only valid names are ever stored.
    if (!kName.match(name).hasMatch())
        return {};
    // At 64 entries the whole cache is dropped, not just one entry. Failed renders are stored as
    // null images too.
    if (drawn.size() >= 64)
        drawn.clear();
    const QImage image = render(name + QStringLiteral(".svg"), rgb | 0xFF000000, QSize(size, size));
    drawn.insert(key, image);
    return image;
}

TintedImageProvider::TintedImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{}

void TintedImageProvider::install(QQmlEngine &engine)
{
    // Only the first call registers a provider; later calls leave it in place. The engine owns the
    // provider it is given.
    if (!engine.imageProvider(QStringLiteral("tinted")))
        engine.addImageProvider(QStringLiteral("tinted"), new TintedImageProvider);
}

// Copies every XML token except the plate element and everything inside it. For example, <svg><g
// id="plate"><rect/></g><path/></svg> becomes <svg><path/></svg>: g sets skipping to 1, rect
// raises it to 2 and lowers it to 1, and g's end brings it back to 0.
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
    // The colour comes from the six hex digits. Unlike drawing, nothing is cached here.
    QImage image = render(match.captured(2), QColor(u'#' + match.captured(1)).rgb(), requestedSize);
    // The caller learns the size actually rendered, which may differ from the size it asked for.
    if (size)
        *size = image.size();
    return image;
}
