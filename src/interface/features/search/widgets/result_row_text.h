#pragma once

#include "search_result_word_cell_model.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QTextLayout>
#include <QtQml/qqmlregistration.h>

// The still parts of a result row, laid out and painted by one item: the press tint, the history
// and selection marks, the headword, the tag and explanation, the noun row, the chevron and the
// rule below. A list makes a row per entry at every keystroke, and as separate texts, images and
// boxes these were most of a row's cost. The chips act, so they stay items of their own: the
// content column leaves them a block below its lines (`extraHeight`, placed at `extraY`). The
// colours are the palette's, followed as the appearance changes.
class ResultRowText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SearchResultWordCellModel *model READ model WRITE setModel NOTIFY modelChanged)
    // The height of the block under the content lines; 0 for none.
    Q_PROPERTY(qreal extraHeight READ extraHeight WRITE setExtraHeight NOTIFY extraHeightChanged)
    // The marks before the headword and the chevron after the content column take room there.
    Q_PROPERTY(bool historyMark READ historyMark WRITE setHistoryMark NOTIFY marksChanged)
    Q_PROPERTY(bool selectionMark READ selectionMark WRITE setSelectionMark NOTIFY marksChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY marksChanged)
    Q_PROPERTY(bool chevron READ chevron WRITE setChevron NOTIFY marksChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY marksChanged)

    Q_PROPERTY(qreal contentX READ contentX NOTIFY layoutChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal extraY READ extraY NOTIFY layoutChanged)
    Q_PROPERTY(QRectF headwordRect READ headwordRect NOTIFY layoutChanged)
    // Empty when the part is not shown.
    Q_PROPERTY(QRectF tagRect READ tagRect NOTIFY layoutChanged)
    Q_PROPERTY(QRectF nounRowRect READ nounRowRect NOTIFY layoutChanged)
    Q_PROPERTY(int explanationLineCount READ explanationLineCount NOTIFY layoutChanged)
    Q_PROPERTY(bool explanationElided READ explanationElided NOTIFY layoutChanged)

public:
    explicit ResultRowText(QQuickItem *parent = nullptr);

    SearchResultWordCellModel *model() const { return m_model; }
    void setModel(SearchResultWordCellModel *model);
    qreal extraHeight() const { return m_extraHeight; }
    void setExtraHeight(qreal height);
    bool historyMark() const { return m_historyMark; }
    void setHistoryMark(bool shown);
    bool selectionMark() const { return m_selectionMark; }
    void setSelectionMark(bool shown);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool chevron() const { return m_chevron; }
    void setChevron(bool shown);
    bool pressed() const { return m_pressed; }
    void setPressed(bool pressed);

    qreal contentX() const { return m_contentX; }
    qreal contentWidth() const { return m_contentWidth; }
    qreal extraY() const { return m_extraY; }
    QRectF headwordRect() const { return m_headwordRect; }
    QRectF tagRect() const { return m_tagRect; }
    QRectF nounRowRect() const { return m_nounRowRect; }
    int explanationLineCount() const { return m_explanation.lineCount(); }
    bool explanationElided() const { return m_explanationElided; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void modelChanged();
    void extraHeightChanged();
    void marksChanged();
    void layoutChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();
    void layOutLines();
    qreal leading() const;
    qreal trailing() const;
    // The palette's colours, read on the GUI thread (the painting reads them during the sync).
    void takeColours();
    // Whether it changed.
    bool setMark(bool &mark, bool shown);
    void measure();
    void place();

    QPointer<SearchResultWordCellModel> m_model;
    QMetaObject::Connection m_contentConnection;
    qreal m_extraHeight = 0;
    QColor m_color;
    QColor m_nounBackground;
    QColor m_ruleColor;
    // The selection mark's fill, and its ring while not selected.
    QColor m_accent;
    QColor m_accentRing;
    bool m_historyMark = false;
    bool m_selectionMark = false;
    bool m_selected = false;
    bool m_chevron = false;
    bool m_pressed = false;

    QTextLayout m_headword;
    QTextLayout m_tag;
    QTextLayout m_explanation;
    QTextLayout m_nounPrefix;
    QTextLayout m_nounText;
    bool m_explanationElided = false;
    bool m_layoutDeferred = false;
    qreal m_contentX = 0;
    qreal m_contentWidth = 0;
    qreal m_extraY = 0;
    // Sizes from the layout; the rectangles are placed in the row's height.
    QSizeF m_headwordSize;
    QSizeF m_tagSize;
    QSizeF m_nounSize;
    qreal m_firstLineHeight = 0;
    qreal m_columnHeight = 0;
    qreal m_headwordNaturalWidth = 0;
    // Its y is the column's.
    qreal m_explanationX = 0;
    QRectF m_headwordRect;
    QRectF m_tagRect;
    QRectF m_nounRowRect;
    QPointF m_explanationAt;
    QPointF m_nounPrefixAt;
    QPointF m_nounTextAt;
};
