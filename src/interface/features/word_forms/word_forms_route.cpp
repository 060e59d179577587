/*
 * Builds and checks the arguments of the forms route. arguments packs the three values under the
 * keys the page reads, open pushes the route's path with that map, and page checks each value of
 * an incoming map with RouteArguments before naming the QML page and handing it the map again.
 */
#include "word_forms_route.h"

#include "routers/navigator.h"
#include "routers/route_arguments.h"

namespace WordFormsRoute {

QVariantMap arguments(const WordPtr &word, const WordPosPtr &wordPos, const QString &lex)
{
    return {{QStringLiteral("word"), QVariant::fromValue(word)},
            {QStringLiteral("wordPos"), QVariant::fromValue(wordPos)},
            {QStringLiteral("lex"), lex}};
}

void open(const WordPtr &word, const WordPosPtr &wordPos, const QString &lex)
{
    NavigatorUtils::push(kPath, arguments(word, wordPos, lex));
}

PageRoute page(const RouteContext &context)
{
    const QVariantMap map = RouteArguments::requireMap(context);
    // Each require call checks the value's type; the texts name the argument and what was
    // expected.
    const auto word = RouteArguments::requireShared<WordPtr>(context, map.value(QStringLiteral("word")), "word",
                                                             "an entry");
    const auto wordPos = RouteArguments::requireShared<WordPosPtr>(
        context, map.value(QStringLiteral("wordPos")), "wordPos", "a part of speech");
    const QString lex = RouteArguments::requireText(context, map.value(QStringLiteral("lex")), "lex");
    // The map is rebuilt from the checked values, so the page receives the same shape that open
    // sends.
    return {RouteArguments::page("features/word_forms/page/WordFormsPage.qml"), arguments(word, wordPos, lex), {}};
}

} // namespace WordFormsRoute
