#pragma once

#include "text_run.h"

#include <QFont>
#include <QQuickPaintedItem>
#include <QTextLayout>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Draws the runs of a span builder: wraps them, cuts after maximumLineCount lines with an
// ellipsis, and draws dotted underlines itself (Qt's rich text draws every underline solid).
// wordBoxes tells QML where the tappable words ended up, so it can put a tap target on each.
class SpanText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList runs READ runs WRITE setRuns NOTIFY runsChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor NOTIFY colorChanged)
    // 0: no limit.
    Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY
                   layoutOptionsChanged)
    // A multiple of the font's line height.
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY layoutOptionsChanged)
    Q_PROPERTY(QString text READ text NOTIFY runsChanged)
    // Each tappable word's visible part: {"text", "run", "x", "y", "width", "height"}; a word
    // broken over two lines has one box per line, both with the word's run index.
    Q_PROPERTY(QVariantList wordBoxes READ wordBoxes NOTIFY layoutChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY layoutChanged)
    Q_PROPERTY(bool truncated READ truncated NOTIFY layoutChanged)

public:
    explicit SpanText(QQuickItem *parent = nullptr);
    ~SpanText() override;

    QVariantList runs() const { return m_runsVariant; }
    void setRuns(const QVariantList &runs);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor &color);
    int maximumLineCount() const { return m_maximumLineCount; }
    void setMaximumLineCount(int count);
    qreal lineHeight() const { return m_lineHeight; }
    void setLineHeight(qreal factor);

    QString text() const { return m_text; }
    QVariantList wordBoxes() const { return m_wordBoxes; }
    int lineCount() const { return m_lineCount; }
    bool truncated() const { return m_truncated; }

    // The word box an arrow key moves the keyboard to from box `from`: the next or previous
    // word (a word broken over two lines is one stop), the nearest word on the line below or
    // above, the first or the last word (Home, End); `from` when there is none that way, -1 for
    // a key that does not move.
    Q_INVOKABLE int wordBoxTowards(int from, int key) const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void runsChanged();
    void fontChanged();
    void colorChanged();
    void layoutOptionsChanged();
    void layoutChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    struct Run
    {
        TextRun run;
        int start = 0;
    };
    struct Segment
    {
        QRectF box;
        int run = 0;
    };

    std::unique_ptr<QTextLayout> makeLayout() const;
    qreal naturalWidth() const;
    void relayout();
    int layoutLines(qreal width, int maxLines, qreal lastLineWidth);
    QList<Segment> segmentsOf(int runIndex) const;

    QVariantList m_runsVariant;
    QList<Run> m_runs;
    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_highlightColor = Qt::black;
    int m_maximumLineCount = 0;
    qreal m_lineHeight = 1.0;

    std::unique_ptr<QTextLayout> m_layout;
    int m_lineCount = 0;
    qreal m_naturalWidth = 0;
    bool m_naturalWidthDirty = true;
    bool m_truncated = false;
    QVariantList m_wordBoxes;
};
