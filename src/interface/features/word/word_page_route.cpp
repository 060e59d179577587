/*
 * Pushes the word page through the navigator with the map the "/word" route expects, and
 * openHeadword first wraps a bare headword in a new Word.
 */
#include "word_page_route.h"

#include "routers/navigator.h"

namespace WordPageRoute {

void open(const WordPtr &word, const QString &from)
{
    NavigatorUtils::push(kPath, QVariantMap{{QStringLiteral("word"), QVariant::fromValue(word)},
                                            {QStringLiteral("from"), from}});
}

void openHeadword(const QString &headword, const QString &from)
{
    open(std::make_shared<Word>(headword), from);
}

} // namespace WordPageRoute
