/*
 * Registers the wordbooks list path with the router, mapping it to the WordbooksPage QML page with
 * no further route arguments.
 */
#pragma once

#include "features/user/wordbooks/wordbooks_routes.h"
#include "routers/route_arguments.h"
#include "routers/router_provider.h"

class WordbooksRouter : public IRouterProvider
{
public:
    const char *name() const override { return "WordbooksRouter"; }
    void initRouter(Router &router) override
    {
        router.define(WordbooksRoute::kPath, [](const RouteContext &) {
            return PageRoute{
                RouteArguments::page("features/user/wordbooks/page/WordbooksPage.qml"), {}, {}};
        });
    }
};
