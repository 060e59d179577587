/*
 * Registers the sign-in path with the router. Every visit builds a page route for the sign-in QML
 * page, reads nothing from the route context and leaves the route's other two fields
 * value-initialised.
 */
#pragma once

#include "features/user/signin/signin_route.h"
#include "routers/route_arguments.h"
#include "routers/router_provider.h"

class SigninRouter : public IRouterProvider
{
public:
    const char *name() const override { return "SigninRouter"; }
    void initRouter(Router &router) override
    {
        router.define(SigninRoute::kPath, [](const RouteContext &) {
            return PageRoute{
                RouteArguments::page("features/user/signin/page/SigninPage.qml"), {}, {}};
        });
    }
};
