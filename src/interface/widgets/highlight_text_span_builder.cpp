/*
 * Splits the text into word and non-word pieces and turns each into a run: non-words are plain,
 * and a word is highlighted when it contains the headword's stem, otherwise it is an ordinary word
 * run.
 */
#include "highlight_text_span_builder.h"

#include "text_span_splitter.h"

HighlightTextSpanBuilder::HighlightTextSpanBuilder(QString headword)
    : m_headword(std::move(headword)), m_stem(m_headword)
{
    // Only one final 'n' goes: "lesen" gives "lese", which matches "lese" and "lesen" but not
    // "liest".
    if (m_stem.endsWith(QLatin1Char('n')))
        m_stem.chop(1);
}

QList<TextRun> HighlightTextSpanBuilder::build(const QString &text) const
{
    QList<TextRun> runs;
    for (const TextSpanSplitter::Piece &piece : TextSpanSplitter::split(text)) {
        if (!piece.isWord) {
            runs.append({piece.text, TextRun::Plain, {}});
            continue;
        }
        // An empty stem (a headword of "" or "n") would be found in every word.
        const bool highlighted = !m_stem.isEmpty() && piece.text.contains(m_stem);
        runs.append({piece.text, highlighted ? TextRun::HighlightedWordText : TextRun::WordText, {}});
    }
    return runs;
}
