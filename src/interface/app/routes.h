#pragma once

#include "routers/router.h"
#include "routers/router_provider.h"

#include <memory>
#include <vector>

// The one route table of the program: the frame builds it at start and hands its router to the
// navigator; each feature router adds its own pages.
class Routes
{
public:
    static Router &router();
    static void initRoutes();
    // The feature routers, in the order their routes were defined.
    static QStringList featureRouterNames();

    static QUrl homePage();
    static QUrl notFoundPage();

private:
    static std::vector<std::unique_ptr<IRouterProvider>> &listRouter();
};
