/*
 * Pushes the account route, which takes no arguments.
 */
#include "account_route.h"

#include "routers/navigator.h"

void AccountRoute::open()
{
    NavigatorUtils::push(kPath);
}
