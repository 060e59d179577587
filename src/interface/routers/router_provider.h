#pragma once

class Router;

// A feature's contribution to the route table.
class IRouterProvider
{
public:
    virtual ~IRouterProvider() = default;
    virtual const char *name() const = 0;
    virtual void initRouter(Router &router) = 0;
};
