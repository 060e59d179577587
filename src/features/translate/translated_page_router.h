/*
 * Registers the "/translated" route; its page builder reads an optional text argument from the
 * context and returns a placeholder page.
 */
#pragma once

#include "routers/route_arguments.h"
#include "routers/router_provider.h"

class TranslatedPageRouter : public IRouterProvider
{
public:
    const char *name() const override { return "TranslatedPageRouter"; }
    void initRouter(Router &router) override
    {
        router.define(QStringLiteral("/translated"), [](const RouteContext &context) {
            RouteArguments::optionalText(context);
            return RouteArguments::placeholder(context);
        });
    }
};
