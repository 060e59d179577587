/*
 * Registers the "/account" route. It always builds the account page with no properties and no
 * other arguments, whatever the route context holds.
 */
#pragma once

#include "features/user/account/account_route.h"
#include "routers/route_arguments.h"
#include "routers/router_provider.h"

class AccountRouter : public IRouterProvider
{
public:
    const char *name() const override { return "AccountRouter"; }
    void initRouter(Router &router) override
    {
        router.define(AccountRoute::kPath, [](const RouteContext &) {
            return PageRoute{
                RouteArguments::page("features/user/account/page/AccountPage.qml"), {}, {}};
        });
    }
};
