/*
 * Turns a text into runs for SpanText: each word the splitter finds becomes a TapableWord run
 * underlined in the builder's line colour, and everything between stays Plain.
 */
#include "tapable_word_text_span_builder.h"

#include "common/ui_utils/theme_utils.h"
#include "text_span_splitter.h"

TapableWordTextSpanBuilder::TapableWordTextSpanBuilder(std::optional<QColor> lineColor)
    : m_lineColor(lineColor.value_or(ThemeUtils::colorC4()))
{
}

QList<TextRun> TapableWordTextSpanBuilder::build(const QString &text) const
{
    QList<TextRun> runs;
    for (const TextSpanSplitter::Piece &piece : TextSpanSplitter::split(text)) {
        if (piece.isWord)
            runs.append({piece.text, TextRun::TapableWord, m_lineColor});
        else
            runs.append({piece.text, TextRun::Plain, {}});
    }
    return runs;
}
