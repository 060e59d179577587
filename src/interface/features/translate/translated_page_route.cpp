/*
 * Pushes the translation route with the text as its argument.
 */
#include "translated_page_route.h"

#include "routers/navigator.h"

void TranslatedPageRoute::open(const QString &text)
{
    NavigatorUtils::push(kPath, text);
}
