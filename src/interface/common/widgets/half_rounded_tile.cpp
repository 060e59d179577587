#include "common/widgets/half_rounded_tile.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>

#include <QtMath>

#include <algorithm>
#include <cmath>

#include <vector>

namespace {

// The outline runs clockwise from the top-left arc; each point carries the outward direction
// that the edge's half-pixel fringe is pushed along.
struct OutlinePoint
{
    QPointF at;
    QPointF out;
};

std::vector<OutlinePoint> outline(qreal w, qreal h, qreal r)
{
    std::vector<OutlinePoint> points;
    // Enough segments that the arc looks round at this size, as a rounded rectangle's.
    const int segments = std::clamp(int(std::ceil(r / 1.5)), 2, 16);
    const auto arc = [&](QPointF centre, qreal from) {
        for (int i = 0; i <= segments; ++i) {
            const qreal a = from + M_PI_2 * i / segments;
            const QPointF dir(std::cos(a), std::sin(a));
            points.push_back({centre + r * dir, dir});
        }
    };
    arc({r, r}, M_PI);                     // top left
    points.push_back({{w, 0}, {1, -1}});   // top right, square
    arc({w - r, h - r}, 0);                // bottom right
    points.push_back({{0, h}, {-1, 1}});   // bottom left, square
    return points;
}

QSGGeometry::ColoredPoint2D vertex(QPointF p, const QColor &premultiplied, bool opaque)
{
    QSGGeometry::ColoredPoint2D v;
    if (opaque)
        v.set(float(p.x()), float(p.y()), uchar(premultiplied.red()), uchar(premultiplied.green()),
              uchar(premultiplied.blue()), uchar(premultiplied.alpha()));
    else
        v.set(float(p.x()), float(p.y()), 0, 0, 0, 0);
    return v;
}

// The software renderer draws no custom geometry: there the tile is painted.
class PaintedTile : public QSGRenderNode
{
public:
    explicit PaintedTile(QQuickWindow *window) : m_window(window) {}

    void update(QSizeF size, qreal radius, const QColor &tint)
    {
        m_size = size;
        m_tint = tint;
        const qreal w = size.width();
        const qreal h = size.height();
        QPainterPath path;
        path.moveTo(0, radius);
        path.arcTo(QRectF(0, 0, 2 * radius, 2 * radius), 180, -90);
        path.lineTo(w, 0);
        path.lineTo(w, h - radius);
        path.arcTo(QRectF(w - 2 * radius, h - 2 * radius, 2 * radius, 2 * radius), 0, -90);
        path.lineTo(0, h);
        path.closeSubpath();
        m_path = path;
        markDirty(QSGNode::DirtyMaterial);
    }

    void render(const RenderState *state) override
    {
        auto *painter = static_cast<QPainter *>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        if (!painter)
            return;
        painter->save();
        // The clip is in the window's coordinates, so it goes before the item's transform.
        if (const QRegion *clip = state->clipRegion(); clip && !clip->isEmpty())
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(m_path, m_tint);
        painter->restore();
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering | DepthAwareRendering; }
    QRectF rect() const override { return {QPointF(0, 0), m_size}; }

private:
    QQuickWindow *m_window;
    QSizeF m_size;
    QColor m_tint;
    QPainterPath m_path;
};

} // namespace

HalfRoundedTile::HalfRoundedTile(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void HalfRoundedTile::setTint(const QColor &tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    update();
    Q_EMIT tintChanged();
}

void HalfRoundedTile::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

void HalfRoundedTile::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *HalfRoundedTile::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0 || m_tint.alpha() == 0) {
        delete old;
        return nullptr;
    }
    const qreal r = std::clamp(m_radius, 0.0, std::min(w, h) / 2);
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        auto *painted = static_cast<PaintedTile *>(old);
        if (!painted)
            painted = new PaintedTile(window());
        painted->update(size(), r, m_tint);
        return painted;
    }

    auto *node = static_cast<QSGGeometryNode *>(old);
    if (!node) {
        node = new QSGGeometryNode;
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
    }

    const std::vector<OutlinePoint> points = outline(w, h, r);
    const int n = int(points.size());
    const QColor c = QColor::fromRgbF(m_tint.redF() * m_tint.alphaF(), m_tint.greenF() * m_tint.alphaF(),
                                      m_tint.blueF() * m_tint.alphaF(), m_tint.alphaF());

    // Vertices: the centre, then each point's inner (tinted) and outer (clear) edge of the
    // one-pixel fringe that smooths the outline, as a rectangle's antialiasing does; then the
    // two arcs' centres and two points on the straight edges.
    const int segments = (n - 2) / 2 - 1;
    const bool bands = r >= 1;
    QSGGeometry *geometry = node->geometry();
    geometry->allocate(1 + 2 * n + (bands ? 4 : 0), bands ? 3 * (2 * segments + 6) + 6 * n : 3 * n + 6 * n);
    QSGGeometry::ColoredPoint2D *v = geometry->vertexDataAsColoredPoint2D();
    v[0] = vertex({w / 2, h / 2}, c, true);
    for (int i = 0; i < n; ++i) {
        const QPointF half = points[std::size_t(i)].out * 0.5;
        v[1 + 2 * i] = vertex(points[std::size_t(i)].at - half, c, true);
        v[2 + 2 * i] = vertex(points[std::size_t(i)].at + half, c, false);
    }
    const auto inner = [](int k) { return quint16(1 + 2 * k); };
    const auto outer = [](int k) { return quint16(2 + 2 * k); };
    quint16 *index = geometry->indexDataAsUShort();
    const auto triangle = [&index](quint16 a, quint16 b, quint16 c) {
        *index++ = a;
        *index++ = b;
        *index++ = c;
    };
    if (bands) {
        // The software rasteriser fills few large triangles much faster than a fan of thin
        // wedges: a fan at each arc's centre, and between them three bands of two triangles.
        const auto c1 = quint16(1 + 2 * n);
        const quint16 c2 = c1 + 1;
        const quint16 rightAtC1 = c1 + 2;
        const quint16 leftAtC2 = c1 + 3;
        const qreal e = 0.5;
        v[c1] = vertex({r, r}, c, true);
        v[c2] = vertex({w - r, h - r}, c, true);
        v[rightAtC1] = vertex({w - e, r}, c, true);
        v[leftAtC2] = vertex({e, h - r}, c, true);
        const int topRight = segments + 1;
        const int bottomLeft = n - 1;
        for (int i = 0; i < segments; ++i) {
            triangle(c1, inner(i), inner(i + 1));
            triangle(c2, inner(topRight + 1 + i), inner(topRight + 2 + i));
        }
        // Above c1's row: from the arc's end to the square corner.
        triangle(c1, inner(segments), inner(topRight));
        triangle(c1, inner(topRight), rightAtC1);
        // Between the rows of the two centres, across the whole width.
        triangle(inner(0), rightAtC1, inner(topRight + 1));
        triangle(inner(0), inner(topRight + 1), leftAtC2);
        // Below c2's row: from the square corner to the arc's end.
        triangle(leftAtC2, c2, inner(bottomLeft - 1));
        triangle(leftAtC2, inner(bottomLeft - 1), inner(bottomLeft));
    } else {
        for (int i = 0; i < n; ++i)
            triangle(0, inner(i), inner((i + 1) % n));
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        triangle(inner(i), outer(i), outer(j));
        triangle(inner(i), outer(j), inner(j));
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
