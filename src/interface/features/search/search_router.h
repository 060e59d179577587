/*
 * Registers the search route: its path maps to the search page's QML file, and nothing is read
 * from the route context.
 */
#pragma once

#include "features/search/search_route.h"
#include "routers/route_arguments.h"
#include "routers/router_provider.h"

class SearchRouter : public IRouterProvider
{
public:
    const char *name() const override { return "SearchRouter"; }
    void initRouter(Router &router) override
    {
        router.define(SearchRoute::kPath, [](const RouteContext &) {
            return PageRoute{RouteArguments::page("features/search/page/SearchPage.qml"), {}, {}};
        });
    }
};
