#include "word_page_route.h"

#include "routers/navigator.h"

namespace WordPageRoute {

QVariantMap arguments(const WordPtr &word, const QString &from)
{
    return {{QStringLiteral("word"), QVariant::fromValue(word)}, {QStringLiteral("from"), from}};
}

void openHeadword(const QString &headword, const QString &from)
{
    NavigatorUtils::push(kPath, arguments(std::make_shared<Word>(headword), from));
}

} // namespace WordPageRoute
