#pragma once

#include "text_run.h"

// For German phrases and example sentences: the headword and its forms that contain its stem are
// highlighted and not tappable; every other word is tappable without a mark.
class HighlightTextSpanBuilder
{
public:
    explicit HighlightTextSpanBuilder(QString headword);

    const QString &headword() const { return m_headword; }
    // The headword less a final "n" (gehen gives gehe).
    const QString &stem() const { return m_stem; }
    QList<TextRun> build(const QString &text) const;

private:
    QString m_headword;
    QString m_stem;
};
