/*
 * Pushes the sign-in path onto the navigator; SigninRouter maps that path to the page.
 */
#include "signin_route.h"

#include "routers/navigator.h"

void SigninRoute::open()
{
    NavigatorUtils::push(kPath);
}
