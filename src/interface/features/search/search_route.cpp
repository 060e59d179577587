/*
 * Both ways into the search page go to the one path, by push or by fade-in.
 */
#include "search_route.h"

#include "routers/navigator.h"

void SearchRoute::open()
{
    NavigatorUtils::push(kPath);
}

void SearchRoute::fadeIn()
{
    NavigatorUtils::fadeIn(kPath);
}
