#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>

// One run of a text built by a span builder: plain text, or a word with its look and tap rule.
struct TextRun
{
    enum Kind {
        Plain,
        // Underlined with dots in lineColor; a tap reports the word.
        TapableWord,
        // Unmarked; a tap reports the word.
        WordText,
        // The page's headword or a form of it: accent colour, bold, a tap does nothing.
        HighlightedWordText,
    };

    QString text;
    Kind kind = Plain;
    QColor lineColor;

    bool isWord() const { return kind != Plain; }
    bool isTappable() const { return kind == TapableWord || kind == WordText; }
    bool operator==(const TextRun &other) const = default;
};

namespace TextRuns {
// For QML: each run as {"text", "kind", "lineColor"}.
QVariantList toVariantList(const QList<TextRun> &runs);
} // namespace TextRuns
