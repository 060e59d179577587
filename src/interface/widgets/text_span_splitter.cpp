/*
 * Cuts a text into plain and word pieces in one pass. A buffer collects plain characters while
 * counting the start letters at its end. Once three follow in a row, they leave the buffer as the
 * start of an open word. That word grows until a character that is not a word letter closes it.
 */
#include "text_span_splitter.h"

namespace TextSpanSplitter {

namespace {
constexpr int kWordStartLength = 3;
}

bool isStartLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'ä' || u == u'ö'
           || u == u'ü' || u == u'Ä' || u == u'Ö' || u == u'Ü' || u == u'ß';
}

bool isWordLetter(QChar c)
{
    return isStartLetter(c) || c.unicode() == u'ë';
}

QList<Piece> split(const QString &text)
{
    QList<Piece> pieces;
    if (text.isEmpty()) {
        pieces.append({QString(), false});
        return pieces;
    }
    QString buffer;
    QString word;
    bool wordOpen = false;
    int startRun = 0; // start letters at the end of the buffer
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const QChar c = text.at(i);
        if (wordOpen) {
            if (!isWordLetter(c)) {
                pieces.append({word, true});
                wordOpen = false;
                // The character that closes a word starts the next plain piece; it is never a word
                // letter, so the count begins at zero, and "abcd," yields word "abcd" then plain
                // ",".
                buffer = c;
                startRun = 0;
            } else {
                word.append(c);
                // A word that reaches the end of the text is flushed here, since no later
                // character will close it.
                if (i == last) {
                    pieces.append({word, true});
                    wordOpen = false;
                }
            }
            continue;
        }
        buffer.append(c);
        // A non-start letter resets the count, so "ab cde" gives plain "ab " and word "cde".
        startRun = isStartLetter(c) ? startRun + 1 : 0;
        if (startRun < kWordStartLength)
            continue;
        // Checked after every character, so the run is exactly three letters long here.
        word = buffer.right(kWordStartLength);
        buffer.chop(kWordStartLength);
        if (!buffer.isEmpty())
            pieces.append({buffer, false});
        buffer.clear();
        startRun = 0;
        wordOpen = true;
        if (i == last) {
            pieces.append({word, true});
            wordOpen = false;
        }
    }
    // Trailing plain text, such as the comma after a word, is only emitted here.
    if (!buffer.isEmpty())
        pieces.append({buffer, false});
    return pieces;
}

} // namespace TextSpanSplitter
