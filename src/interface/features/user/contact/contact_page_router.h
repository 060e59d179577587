/*
 * Registers the contact page route. Every navigation to it builds the contact page with no
 * properties and no arguments, and the route context is ignored.
 */
#pragma once

#include "features/user/contact/contact_routes.h"
#include "routers/route_arguments.h"
#include "routers/router_provider.h"

class ContactPageRouter : public IRouterProvider
{
public:
    const char *name() const override { return "ContactPageRouter"; }
    void initRouter(Router &router) override
    {
        router.define(ContactPageRoute::kPath, [](const RouteContext &) {
            return PageRoute{
                RouteArguments::page("features/user/contact/page/ContactPage.qml"), {}, {}};
        });
    }
};
