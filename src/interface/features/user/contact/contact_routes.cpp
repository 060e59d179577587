/*
 * Pushes the contact route or the about route; neither takes arguments.
 */
#include "contact_routes.h"

#include "routers/navigator.h"

void ContactPageRoute::open()
{
    NavigatorUtils::push(kPath);
}

void AboutPageRoute::open()
{
    NavigatorUtils::push(kPath);
}
