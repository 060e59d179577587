#pragma once

#include "text_run.h"

#include <QColor>
#include <optional>

// Marks every German word of a text with a dotted underline and makes it tappable.
class TapableWordTextSpanBuilder
{
public:
    // The underline colour is colorC4 when none is given.
    explicit TapableWordTextSpanBuilder(std::optional<QColor> lineColor = std::nullopt);

    const QColor &lineColor() const { return m_lineColor; }
    QList<TextRun> build(const QString &text) const;

private:
    QColor m_lineColor;
};
