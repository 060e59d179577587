/*
 * Opens the forgot-password page by pushing its path with the typed address as the argument.
 */
#include "forgot_pass_route.h"

#include "routers/navigator.h"

void ForgotPassRoute::open(const QString &email)
{
    NavigatorUtils::push(kPath, email);
}
