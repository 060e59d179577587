#pragma once

#include <QList>
#include <QString>

// Splits a text into plain pieces and German words, one UTF-16 code unit at a time: a word is
// three start letters (a-z, A-Z, ä ö ü Ä Ö Ü ß) in a row followed by any number of word letters
// (the start letters and ë). Shorter letter runs stay plain, and so does the character ending a
// word.
namespace TextSpanSplitter {

struct Piece
{
    QString text;
    bool isWord = false;
    bool operator==(const Piece &other) const = default;
};

bool isStartLetter(QChar c);
bool isWordLetter(QChar c);

// The empty text gives one empty plain piece.
QList<Piece> split(const QString &text);

} // namespace TextSpanSplitter
