/*
 * Paints a list of text runs as one wrapped paragraph with QTextLayout: highlighted runs in the
 * highlight colour and demi-bold, runs of kind TapableWord with a dashed underline. Every setter
 * that affects the text, font or layout options leads to relayout, which rebuilds the layout, cuts
 * it to the maximum line count with an ellipsis, reports the implicit size and recomputes the word
 * boxes that QML and keyboard navigation use. Layout waits for componentComplete; paint,
 * segmentsOf and wordBoxTowards read what the last relayout left in m_layout and m_wordBoxes. The
 * costly natural width is recomputed only after the runs, the font or the highlight colour change.
 */
#include "span_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <cmath>
#include <optional>

namespace {
const QString kEllipsis = QStringLiteral("…");
// Wide enough to act as no wrapping, both before the item has a width and when measuring the
// natural width.
constexpr qreal kUnlimitedWidth = 1.0e6;
} // namespace

SpanText::SpanText(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    relayout();
}

SpanText::~SpanText() = default;

void SpanText::setRuns(const QVariantList &runs)
{
    // The list is kept as given for the property; m_text joins all run texts, and each run's start
    // is its offset in it, which format ranges and word boxes use.
    m_runsVariant = runs;
    m_runs.clear();
    m_text.clear();
    for (const QVariant &value : runs) {
        const QVariantMap map = value.toMap();
        Run run;
        run.run.text = map.value(QStringLiteral("text")).toString();
        // The kind comes in as a plain integer and is cast without a range check.
        run.run.kind = TextRun::Kind(map.value(QStringLiteral("kind")).toInt());
        // QML hands colours over as QColor or as their names.
        const QVariant lineColor = map.value(QStringLiteral("lineColor"));
        run.run.lineColor = lineColor.metaType() == QMetaType::fromType<QString>()
                                ? QColor(lineColor.toString())
                                : lineColor.value<QColor>();
        run.start = int(m_text.size());
        m_text += run.run.text;
        m_runs.append(run);
    }
    Q_EMIT runsChanged();
    m_naturalWidthDirty = true;
    relayout();
}

void SpanText::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    Q_EMIT fontChanged();
    m_naturalWidthDirty = true;
    relayout();
}

void SpanText::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    // The text colour is applied only at paint time, so a repaint is enough.
    update();
}

void SpanText::setHighlightColor(const QColor &color)
{
    if (color == m_highlightColor)
        return;
    m_highlightColor = color;
    // The highlight colour lives in the layout's format ranges, so it takes a new layout.
    Q_EMIT colorChanged();
    m_naturalWidthDirty = true;
    relayout();
}

void SpanText::setMaximumLineCount(int count)
{
    if (count == m_maximumLineCount)
        return;
    m_maximumLineCount = count;
    Q_EMIT layoutOptionsChanged();
    relayout();
}

void SpanText::setLineHeight(qreal factor)
{
    if (qFuzzyCompare(factor, m_lineHeight))
        return;
    m_lineHeight = factor;
    Q_EMIT layoutOptionsChanged();
    relayout();
}

void SpanText::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    relayout();
}

void SpanText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A change of height or position alone needs no new layout.
    if (qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        return;
    // A layout pass that hands the text its natural width or more, as layouts do before they
    // know the final width, breaks no line: the lines and the word boxes stay as they are.
    const auto unwrapped = [this](qreal width) { return width <= 0 || width >= m_naturalWidth; };
    // With a natural width of 120, going from 0 to 200 or from 150 to 300 keeps the layout, but
    // 200 to 100 wraps and lays out again; truncated text always lays out again, since its cut
    // depends on the width.
    if (m_layout && !m_naturalWidthDirty && !m_truncated && unwrapped(oldGeometry.width())
        && unwrapped(newGeometry.width()))
        return;
    relayout();
}

int SpanText::layoutLines(qreal width, int maxLines, qreal lastLineWidth)
{
    // Lines sit on a fixed pitch of font height times the line height factor, whatever their own
    // height.
    const qreal step = QFontMetricsF(m_font).height() * m_lineHeight;
    int count = 0;
    m_layout->beginLayout();
    for (;;) {
        // maxLines 0 means no limit; with a limit, the last allowed line gets lastLineWidth so
        // there is room left for the ellipsis.
        if (maxLines > 0 && count == maxLines)
            break;
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(maxLines > 0 && count == maxLines - 1 ? lastLineWidth : width);
        // Extra line height is shared above and below the text, as Qt Quick's Text does.
        line.setPosition(QPointF(0, count * step + (step - line.height()) / 2));
        ++count;
    }
    m_layout->endLayout();
    return count;
}

std::unique_ptr<QTextLayout> SpanText::makeLayout() const
{
    auto layout = std::make_unique<QTextLayout>(m_text, m_font);
    QTextOption option;
    // A word longer than the width breaks anywhere instead of overflowing.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    for (const Run &run : m_runs) {
        if (run.run.kind != TextRun::HighlightedWordText || run.run.text.isEmpty())
            continue;
        QTextCharFormat format;
        format.setForeground(m_highlightColor);
        format.setFontWeight(QFont::DemiBold);
        // The range covers the run's characters in m_text, from its start for its length.
        formats.append({run.start, int(run.run.text.size()), format});
    }
    layout->setFormats(formats);
    return layout;
}

qreal SpanText::naturalWidth() const
{
    std::unique_ptr<QTextLayout> layout = makeLayout();
    qreal widest = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // At this width no line wraps, so the widest line is the width the text asks for; the
        // result is rounded up to whole pixels.
        line.setLineWidth(kUnlimitedWidth);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout->endLayout();
    return std::ceil(widest);
}

void SpanText::relayout()
{
    // While QML sets the properties one by one, the text is laid out once, when they are all set.
    if (!isComponentComplete())
        return;
    m_layout = makeLayout();
    // A width of zero or less, before a parent sizes the item, lays the text out unwrapped.
    const qreal available = width() > 0 ? width() : kUnlimitedWidth;
    m_truncated = false;
    // The first pass counts all lines; only when they exceed the maximum is the text laid out
    // again, cut to the maximum, with the last line narrowed by the ellipsis width but never below
    // 1.
    m_lineCount = layoutLines(available, 0, available);
    if (m_maximumLineCount > 0 && m_lineCount > m_maximumLineCount) {
        const qreal ellipsis = QFontMetricsF(m_font).horizontalAdvance(kEllipsis);
        m_lineCount = layoutLines(available, m_maximumLineCount, std::max<qreal>(1, available - ellipsis));
        m_truncated = true;
    }

    if (m_naturalWidthDirty) {
        m_naturalWidth = naturalWidth();
        m_naturalWidthDirty = false;
    }
    // The implicit width is the unwrapped width even when the text wraps or is cut.
    setImplicitWidth(m_naturalWidth);
    const qreal step = QFontMetricsF(m_font).height() * m_lineHeight;
    // At least one line high, so empty text still takes a line: 3 lines at a step of 20.4 give
    // ceil(61.2) = 62.
    setImplicitHeight(std::ceil(std::max(1, m_lineCount) * step));

    m_wordBoxes.clear();
    // One box per line a tappable run spans, so a word broken across lines gives several boxes
    // sharing one run index.
    for (int i = 0; i < m_runs.size(); ++i) {
        if (!m_runs.at(i).run.isTappable())
            continue;
        for (const Segment &segment : segmentsOf(i)) {
            m_wordBoxes.append(QVariantMap{{QStringLiteral("text"), m_runs.at(i).run.text},
                                           {QStringLiteral("run"), i},
                                           {QStringLiteral("x"), segment.box.x()},
                                           {QStringLiteral("y"), segment.box.y()},
                                           {QStringLiteral("width"), segment.box.width()},
                                           {QStringLiteral("height"), segment.box.height()}});
        }
    }
    Q_EMIT layoutChanged();
    update();
}

int SpanText::wordBoxTowards(int from, int key) const
{
    const int count = int(m_wordBoxes.size());
    // From no valid box, navigation starts at the first box, or gives -1 when there are none.
    if (from < 0 || from >= count)
        return count > 0 ? 0 : -1;
    const auto box = [this](int i) { return m_wordBoxes.at(i).toMap(); };
    const auto runOf = [&](int i) { return box(i).value(QStringLiteral("run")).toInt(); };
    const auto rectOf = [&](int i) {
        const QVariantMap b = box(i);
        return QRectF(b.value(QStringLiteral("x")).toReal(), b.value(QStringLiteral("y")).toReal(),
                      b.value(QStringLiteral("width")).toReal(), b.value(QStringLiteral("height")).toReal());
    };
    // A word's first box stands for the word.
    const auto firstOfRun = [&](int i) {
        while (i > 0 && runOf(i - 1) == runOf(i))
            --i;
        return i;
    };

    switch (key) {
    case Qt::Key_Right: {
        // Right goes to the next box of another run, that is the next word's first box; on the
        // last word it stays.
        for (int i = from + 1; i < count; ++i) {
            if (runOf(i) != runOf(from))
                return i;
        }
        return from;
    }
    case Qt::Key_Left: {
        const int first = firstOfRun(from);
        // Left goes to the first box of the previous word; on the first word it stays on the
        // current box.
        return first > 0 ? firstOfRun(first - 1) : from;
    }
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        // End lands on the last word's first box, not on its last piece.
        return firstOfRun(count - 1);
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const bool down = key == Qt::Key_Down;
        const QRectF here = rectOf(from);
        // The nearest line that way, then the word on it nearest along the line.
        std::optional<qreal> line;
        for (int i = 0; i < count; ++i) {
            const qreal y = rectOf(i).y();
            // A box is on another line only when its top differs by more than half a pixel.
            const bool beyond = down ? y > here.y() + 0.5 : y < here.y() - 0.5;
            if (beyond && (!line || (down ? y < *line : y > *line)))
                line = y;
        }
        if (!line)
            return from;
        // best still equal to from means none is chosen yet; from itself is never on the target
        // line.
        int best = from;
        qreal bestDistance = 0;
        for (int i = 0; i < count; ++i) {
            const QRectF r = rectOf(i);
            if (std::abs(r.y() - *line) > 0.5)
                continue;
            const qreal distance = std::abs(r.center().x() - here.center().x());
            // The nearest by horizontal centre wins; on a tie the earlier box stays.
            if (best == from || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return best;
    }
    default:
        // Any other key is not handled and gives -1.
        return -1;
    }
}

QList<SpanText::Segment> SpanText::segmentsOf(int runIndex) const
{
    QList<Segment> segments;
    const Run &run = m_runs.at(runIndex);
    const int start = run.start;
    const int end = start + int(run.run.text.size());
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        // The overlap of the run with each line gives the part of it drawn there; lines it does
        // not touch are skipped.
        const int from = std::max(start, lineStart);
        const int to = std::min(end, lineEnd);
        if (from >= to)
            continue;
        const qreal x1 = line.cursorToX(from);
        const qreal x2 = line.cursorToX(to);
        // In right-to-left text x2 may lie left of x1, hence the min and abs.
        segments.append({QRectF(std::min(x1, x2), line.y(), std::abs(x2 - x1), line.height()), runIndex});
    }
    return segments;
}

void SpanText::paint(QPainter *painter)
{
    if (!m_layout)
        return;
    painter->setPen(m_color);
    painter->setFont(m_font);
    for (int i = 0; i < m_layout->lineCount(); ++i)
        m_layout->lineAt(i).draw(painter, QPointF(0, 0));
    // The ellipsis is drawn right after the last line's text, in the room its narrowed width left.
    if (m_truncated && m_layout->lineCount() > 0) {
        const QTextLine last = m_layout->lineAt(m_layout->lineCount() - 1);
        painter->setPen(m_color);
        painter->drawText(QPointF(last.naturalTextWidth(), last.y() + last.ascent()), kEllipsis);
    }

    const QFontMetricsF metrics(m_font);
    const qreal ascent = metrics.ascent();
    // One pixel below the font's underline position, measured from the line's top plus the ascent.
    const qreal underlineOffset = metrics.underlinePos() + 1;
    for (int i = 0; i < m_runs.size(); ++i) {
        const TextRun &run = m_runs.at(i).run;
        if (run.kind != TextRun::TapableWord)
            continue;
        // A run's own line colour wins; otherwise the underline takes the text colour.
        QPen pen(run.lineColor.isValid() ? run.lineColor : m_color, 1.0);
        // Dashes of 2 pixels on and 2 off, with flat ends so they keep that length.
        pen.setDashPattern({2.0, 2.0});
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        for (const Segment &segment : segmentsOf(i)) {
            // On a pixel's centre, so the 1-pixel line stays crisp.
            const qreal y = std::floor(segment.box.y() + ascent + underlineOffset) + 0.5;
            painter->drawLine(QPointF(segment.box.left(), y), QPointF(segment.box.right(), y));
        }
    }
}
