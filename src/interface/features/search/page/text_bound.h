#pragma once

#include <QString>

// The longest text the search field and the translation page take: far beyond any word or
// sentence a learner looks up, and short enough that a huge paste neither stalls the window nor
// goes to the service.
namespace TextBound {

constexpr qsizetype kMaxLength = 5000;
// How long the notice that a text was cut stays.
constexpr int kCutToastMs = 3000;

// The text's first kMaxLength code units, one fewer where the cut would split a surrogate pair.
inline QString cut(const QString &text)
{
    if (text.size() <= kMaxLength)
        return text;
    const qsizetype length = text.at(kMaxLength - 1).isHighSurrogate() ? kMaxLength - 1 : kMaxLength;
    return text.first(length);
}

} // namespace TextBound
