/*
 * Each open pushes its route's path with no argument.
 */
#include "me_menu_routes.h"

#include "routers/navigator.h"

void MeMenuRoute::open()
{
    NavigatorUtils::push(kPath);
}

void LinkEmailRoute::open()
{
    NavigatorUtils::push(kPath);
}

void UpdateEmailRoute::open()
{
    NavigatorUtils::push(kPath);
}
