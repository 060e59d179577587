/*
 * Registers the "/translated" route with the router. Each navigation to it builds the translation
 * page and hands it the route's optional text under the property name "text", with no further
 * arguments.
 */
#pragma once

#include "features/translate/translated_page_route.h"
#include "routers/route_arguments.h"
#include "routers/router_provider.h"

class TranslatedPageRouter : public IRouterProvider
{
public:
    const char *name() const override { return "TranslatedPageRouter"; }
    void initRouter(Router &router) override
    {
        router.define(TranslatedPageRoute::kPath, [](const RouteContext &context) {
            return PageRoute{RouteArguments::page("features/translate/page/TranslatedPage.qml"),
                             {{QStringLiteral("text"), RouteArguments::optionalText(context)}},
                             {}};
        });
    }
};
