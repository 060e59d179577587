/*
 * Registers the me menu path with the router as MeMenuPage.qml, which takes no arguments and sets
 * no properties.
 */
#pragma once

#include "features/user/me_menu/me_menu_routes.h"
#include "routers/route_arguments.h"
#include "routers/router_provider.h"

class MeMenuRouter : public IRouterProvider
{
public:
    const char *name() const override { return "MeMenuRouter"; }
    void initRouter(Router &router) override
    {
        router.define(MeMenuRoute::kPath, [](const RouteContext &) {
            return PageRoute{
                RouteArguments::page("features/user/me_menu/page/MeMenuPage.qml"), {}, {}};
        });
    }
};
