/*
 * Registers the forgot-password path with the router. Each navigation reads an optional text
 * argument and builds a page route for ForgotPassPage.qml, passing that text as its "email"
 * property.
 */
#pragma once

#include "features/user/forgot_pass/forgot_pass_route.h"
#include "routers/route_arguments.h"
#include "routers/router_provider.h"

class ForgotPassRouter : public IRouterProvider
{
public:
    const char *name() const override { return "ForgotPassRouter"; }
    void initRouter(Router &router) override
    {
        router.define(ForgotPassRoute::kPath, [](const RouteContext &context) {
            const QString email = RouteArguments::optionalText(context);
            return PageRoute{
                RouteArguments::page("features/user/forgot_pass/page/ForgotPassPage.qml"),
                {{QStringLiteral("email"), email}},
                {}};
        });
    }
};
