/*
 * Registers the word forms route and the word page route. The word page handler checks that its
 * argument is a map holding a word and a text or nothing under "from". It then hands both raw
 * values unchanged to WordPage.qml as its properties.
 */
#pragma once

#include "features/word/word_page_route.h"
#include "features/word_forms/word_forms_route.h"
#include "routers/route_arguments.h"
#include "routers/router_provider.h"

class WordRouter : public IRouterProvider
{
public:
    const char *name() const override { return "WordRouter"; }
    void initRouter(Router &router) override
    {
        router.define(WordFormsRoute::kPath, WordFormsRoute::page);
        router.define(WordPageRoute::kPath, [](const RouteContext &context) {
            const QVariantMap map = RouteArguments::requireMap(context);
            /* Validated only, and the page still receives the original QVariant from the map. */
            RouteArguments::requireWord(context, map.value(QStringLiteral("word")));
            RouteArguments::requireTextOrNothing(context, map.value(QStringLiteral("from")), "from");
            return PageRoute{RouteArguments::page("features/word/page/WordPage.qml"),
                             {{QStringLiteral("word"), map.value(QStringLiteral("word"))},
                              {QStringLiteral("from"), map.value(QStringLiteral("from"))}},
                             {}};
        });
    }
};
