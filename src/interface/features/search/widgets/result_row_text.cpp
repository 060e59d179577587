#include "result_row_text.h"

#include "search_result_word_cell_model.h"

#include "common/ui_utils/theme_utils.h"
#include "common/ui_utils/tinted_image_provider.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal kUnlimitedWidth = 1.0e6;
constexpr qreal kMinimumRowHeight = 45;
constexpr qreal kRowPadding = 16;
constexpr qreal kHeadwordShare = 0.45;
constexpr qreal kHeadwordGap = 10;
constexpr qreal kContentMinimumWidth = 160;
constexpr qreal kLineSpacing = 4;
constexpr qreal kTagGap = 6;
constexpr int kExplanationLines = 2;
// The noun row: a tag with a faint article before the plural.
constexpr qreal kNounPadding = 8;
constexpr qreal kNounVerticalPadding = 2;
constexpr qreal kNounPrefixGap = 4;
// Room before the headword for each mark, and after the content column for the chevron.
constexpr qreal kHistoryMarkRoom = 30;
constexpr qreal kSelectionMarkRoom = 20;
constexpr qreal kChevronRoom = 28;
constexpr int kHistoryMarkSize = 20;
constexpr int kSelectionMarkSize = 10;
constexpr int kChevronSize = 18;

QFont fontOf(int pixelSize, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// Lays `text` out in lines of `width` (one unbroken line when width <= 0), at most `maxLines`
// (0: any number); returns the height.
qreal layOut(QTextLayout &layout, const QString &text, const QFont &font, qreal width, int maxLines = 0)
{
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal y = 0;
    layout.beginLayout();
    for (int count = 0; maxLines == 0 || count < maxLines; ++count) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width > 0 ? width : kUnlimitedWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

qreal naturalWidth(const QTextLayout &layout)
{
    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    return std::ceil(widest);
}

// A tag's box with its corners cut by a pixel: at this size it reads as the 2-pixel rounding, and
// three fills cost a fraction of an antialiased rounded path. The strips do not overlap, so a
// translucent colour stays even.
void fillTag(QPainter *painter, const QRectF &box, const QColor &color)
{
    const QRect r = box.toAlignedRect();
    painter->fillRect(QRectF(r.left() + 1, r.top(), r.width() - 2, 1), color);
    painter->fillRect(QRectF(r.left(), r.top() + 1, r.width(), r.height() - 2), color);
    painter->fillRect(QRectF(r.left() + 1, r.top() + r.height() - 1, r.width() - 2, 1), color);
}

// One of the application's drawings, shared with the tinted images: the colour's alpha is the
// opacity, and the drawing is made at the device's pixels.
void drawDrawing(QPainter *painter, const QString &name, QPointF at, int size, const QColor &color)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QImage image = TintedImageProvider::drawing(name, color.rgb(), int(std::ceil(size * ratio)));
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    painter->setOpacity(color.alphaF());
    painter->drawImage(at, image);
    painter->setOpacity(1);
}

void clear(QTextLayout &layout)
{
    layout.setText(QString());
    layout.clearLayout();
}

// A plain text's own line breaks, as the layout knows them.
QString plain(QString text)
{
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

} // namespace

ResultRowText::ResultRowText(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    takeColours();
    connect(&ThemeUtils::instance(), &ThemeUtils::changed, this, [this] {
        takeColours();
        update();
    });
}

void ResultRowText::takeColours()
{
    m_color = ThemeUtils::colorC4();
    m_nounBackground = ThemeUtils::colorC0Light();
    m_ruleColor = ThemeUtils::withAlpha(ThemeUtils::greyColor(400), 90);
    m_accent = ThemeUtils::colorC2();
    m_accentRing = ThemeUtils::brighten(ThemeUtils::colorC2(), 20);
}

void ResultRowText::setModel(SearchResultWordCellModel *model)
{
    if (model == m_model)
        return;
    disconnect(m_contentConnection);
    m_model = model;
    if (model)
        m_contentConnection = connect(model, &SearchResultWordCellModel::contentChanged, this, &ResultRowText::relayout);
    Q_EMIT modelChanged();
    relayout();
}

void ResultRowText::setExtraHeight(qreal height)
{
    if (qFuzzyCompare(height, m_extraHeight))
        return;
    m_extraHeight = height;
    Q_EMIT extraHeightChanged();
    // The block below the lines moves nothing in them.
    if (isComponentComplete())
        measure();
}

bool ResultRowText::setMark(bool &mark, bool shown)
{
    if (mark == shown)
        return false;
    mark = shown;
    Q_EMIT marksChanged();
    update();
    return true;
}

void ResultRowText::setHistoryMark(bool shown)
{
    if (setMark(m_historyMark, shown))
        relayout();
}

void ResultRowText::setSelectionMark(bool shown)
{
    if (setMark(m_selectionMark, shown))
        relayout();
}

void ResultRowText::setSelected(bool selected)
{
    setMark(m_selected, selected);
}

void ResultRowText::setChevron(bool shown)
{
    if (setMark(m_chevron, shown))
        relayout();
}

void ResultRowText::setPressed(bool pressed)
{
    setMark(m_pressed, pressed);
}

void ResultRowText::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    relayout();
}

void ResultRowText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A new width breaks the lines anew; a new height only moves them.
    if (newGeometry.width() != oldGeometry.width())
        relayout();
    else if (newGeometry.height() != oldGeometry.height() && isComponentComplete())
        place();
}

void ResultRowText::relayout()
{
    // While QML sets the properties one by one, the row is laid out once, when they are all set;
    // a list can make its rows before its layout gives it a width, and lines broken at no width
    // would be broken again at once: such a row waits for its width, or for its first polish.
    if (!isComponentComplete())
        return;
    if (width() <= 0) {
        setImplicitHeight(std::max(implicitHeight(), kMinimumRowHeight));
        m_layoutDeferred = true;
        polish();
        return;
    }
    layOutLines();
}

void ResultRowText::updatePolish()
{
    // Still without a width: the lines do not wrap.
    if (m_layoutDeferred)
        layOutLines();
}

void ResultRowText::layOutLines()
{
    m_layoutDeferred = false;
    SearchResultWordCellModel::Content empty;
    const SearchResultWordCellModel::Content &content = m_model ? m_model->content() : empty;
    const qreal rowWidth = width() > 0 ? width() : kUnlimitedWidth;

    // The headword takes its own width, up to a share of the row, and wraps beyond it.
    const QFont headwordFont = fontOf(14, QFont::Bold);
    const QString headword = plain(content.headword);
    qreal headwordHeight = layOut(m_headword, headword, headwordFont, 0);
    const qreal headwordNatural = naturalWidth(m_headword);
    const qreal headwordWidth = std::min(headwordNatural, rowWidth * kHeadwordShare);
    if (headwordWidth < headwordNatural)
        headwordHeight = layOut(m_headword, headword, headwordFont, std::max<qreal>(1, headwordWidth));
    headwordHeight = std::ceil(headwordHeight);

    m_contentX = leading() + headwordWidth + kHeadwordGap;
    m_contentWidth = std::max<qreal>(0, rowWidth - trailing() - m_contentX);

    // First line: the tag, then the explanation in at most two lines, elided at the end.
    qreal tagWidth = 0;
    qreal tagHeight = 0;
    if (!content.tagLabel.isEmpty()) {
        const qreal textHeight = layOut(m_tag, plain(content.tagLabel), fontOf(12, QFont::Medium), 0);
        tagWidth = naturalWidth(m_tag) + 8;
        tagHeight = std::ceil(textHeight) + 2;
    } else {
        clear(m_tag);
    }
    const qreal explanationX = tagWidth > 0 ? tagWidth + kTagGap : 0;
    const qreal explanationWidth = std::max<qreal>(1, m_contentWidth - explanationX);
    const QFont explanationFont = fontOf(12, QFont::Normal);
    const QString explanation = plain(content.explanation);
    qreal explanationHeight = layOut(m_explanation, explanation, explanationFont, explanationWidth);
    m_explanationElided = m_explanation.lineCount() > kExplanationLines;
    if (m_explanationElided) {
        const int lastStart = m_explanation.lineAt(kExplanationLines - 1).textStart();
        QString rest = explanation.mid(lastStart);
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        const QString elided = explanation.left(lastStart)
                               + QFontMetricsF(explanationFont).elidedText(rest, Qt::ElideRight, explanationWidth);
        explanationHeight = layOut(m_explanation, elided, explanationFont, explanationWidth, kExplanationLines);
    }
    explanationHeight = std::ceil(explanationHeight);
    const qreal firstLineHeight = std::max(tagHeight, explanationHeight);

    // The noun row: the article (when there is one) on the plural's baseline.
    QSizeF nounSize;
    if (content.plural.has_value()) {
        const QString prefix = m_model ? m_model->pluralPrefix() : QString();
        // As the tags elsewhere: each text at the top of its line, the box as high as the plural.
        qreal prefixLine = 0;
        qreal labelX = kNounPadding;
        if (!prefix.isEmpty()) {
            prefixLine = layOut(m_nounPrefix, plain(prefix), fontOf(10, QFont::Thin), 0);
            labelX += naturalWidth(m_nounPrefix) + kNounPrefixGap;
        } else {
            clear(m_nounPrefix);
        }
        // A plural longer than the column ends in an ellipsis at the column's end.
        const QFont pluralFont = fontOf(12, QFont::Medium);
        QString pluralText = plain(*content.plural);
        const qreal pluralRoom = std::floor(m_contentWidth - labelX - kNounPadding);
        if (QFontMetricsF(pluralFont).horizontalAdvance(pluralText) > pluralRoom)
            pluralText = QFontMetricsF(pluralFont).elidedText(pluralText, Qt::ElideRight, std::max<qreal>(0, pluralRoom));
        const qreal labelLine = layOut(m_nounText, pluralText, pluralFont, 0);
        m_nounTextAt = QPointF(labelX, kNounVerticalPadding);
        if (m_nounPrefix.lineCount() > 0 && m_nounText.lineCount() > 0) {
            const QTextLine label = m_nounText.lineAt(0);
            const QTextLine article = m_nounPrefix.lineAt(0);
            const qreal baseline = kNounVerticalPadding + label.y() + label.ascent();
            m_nounPrefixAt = QPointF(kNounPadding, baseline - article.y() - article.ascent());
        }
        nounSize = QSizeF(labelX + naturalWidth(m_nounText) + kNounPadding,
                          std::ceil(std::max(labelLine, prefixLine)) + 2 * kNounVerticalPadding);
    } else {
        clear(m_nounText);
        clear(m_nounPrefix);
    }

    m_headwordSize = QSizeF(headwordWidth, headwordHeight);
    m_headwordNaturalWidth = headwordNatural;
    m_tagSize = QSizeF(tagWidth, tagHeight);
    m_explanationX = explanationX;
    m_firstLineHeight = firstLineHeight;
    m_nounSize = nounSize;
    measure();
}

qreal ResultRowText::leading() const
{
    return (m_historyMark ? kHistoryMarkRoom : 0) + (m_selectionMark ? kSelectionMarkRoom : 0);
}

qreal ResultRowText::trailing() const
{
    return m_chevron ? kChevronRoom : 0;
}

void ResultRowText::measure()
{
    m_columnHeight = m_firstLineHeight;
    if (!m_nounSize.isEmpty())
        m_columnHeight += kLineSpacing + m_nounSize.height();
    if (m_extraHeight > 0)
        m_columnHeight += kLineSpacing + m_extraHeight;
    setImplicitWidth(leading() + m_headwordNaturalWidth + kHeadwordGap + kContentMinimumWidth + trailing());
    setImplicitHeight(std::max(kMinimumRowHeight, std::max(m_headwordSize.height(), m_columnHeight) + kRowPadding));
    place();
}

void ResultRowText::place()
{
    // Both the headword and the content column sit in the middle of the row, on whole pixels.
    const qreal rowHeight = height() > 0 ? height() : implicitHeight();
    const qreal columnY = std::round((rowHeight - m_columnHeight) / 2);
    m_headwordRect = QRectF(QPointF(leading(), std::round((rowHeight - m_headwordSize.height()) / 2)), m_headwordSize);
    m_tagRect = m_tagSize.width() > 0 ? QRectF(QPointF(m_contentX, columnY), m_tagSize) : QRectF();
    m_explanationAt = QPointF(m_contentX + m_explanationX, columnY);
    qreal y = columnY + m_firstLineHeight + kLineSpacing;
    m_nounRowRect = QRectF();
    if (!m_nounSize.isEmpty()) {
        m_nounRowRect = QRectF(QPointF(m_contentX, y), m_nounSize);
        y += m_nounSize.height() + kLineSpacing;
    }
    m_extraY = y;
    Q_EMIT layoutChanged();
    update();
}

void ResultRowText::paint(QPainter *painter)
{
    const qreal rowHeight = height();
    if (m_pressed)
        painter->fillRect(boundingRect(), ThemeUtils::withAlpha(m_color, 15));
    if (m_historyMark)
        drawDrawing(painter, QStringLiteral("history"), QPointF(0, std::round((rowHeight - kHistoryMarkSize) / 2)),
                    kHistoryMarkSize, ThemeUtils::withAlpha(m_color, 38));
    if (m_selectionMark) {
        const QRectF mark(m_historyMark ? kHistoryMarkRoom : 0, std::round((rowHeight - kSelectionMarkSize) / 2),
                          kSelectionMarkSize, kSelectionMarkSize);
        painter->setRenderHint(QPainter::Antialiasing);
        if (m_selected) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_accent);
            painter->drawEllipse(mark);
        } else {
            // The ring inside the mark's box, as a bordered rectangle draws it.
            painter->setPen(QPen(m_accentRing, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(mark.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    if (m_chevron)
        drawDrawing(painter, QStringLiteral("chevron_right"),
                    QPointF(width() - kChevronSize, std::round((rowHeight - kChevronSize) / 2)), kChevronSize,
                    ThemeUtils::withAlpha(m_color, 38));

    painter->setPen(m_color);
    m_headword.draw(painter, m_headwordRect.topLeft());

    if (!m_tagRect.isEmpty()) {
        fillTag(painter, m_tagRect, ThemeUtils::withAlpha(m_color, 5));
        painter->setPen(ThemeUtils::withAlpha(m_color, 115));
        m_tag.draw(painter, m_tagRect.topLeft() + QPointF(4, 1));
    }

    painter->setPen(m_color);
    m_explanation.draw(painter, m_explanationAt);

    if (!m_nounRowRect.isEmpty()) {
        fillTag(painter, m_nounRowRect, m_nounBackground);
        painter->setPen(ThemeUtils::withAlpha(m_color, 102));
        m_nounPrefix.draw(painter, m_nounRowRect.topLeft() + m_nounPrefixAt);
        painter->setPen(ThemeUtils::withAlpha(m_color, 153));
        m_nounText.draw(painter, m_nounRowRect.topLeft() + m_nounTextAt);
    }

    painter->fillRect(QRectF(0, rowHeight - 1, width(), 1), m_ruleColor);
}
