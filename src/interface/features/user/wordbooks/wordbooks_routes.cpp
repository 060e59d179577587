/*
 * Opens the three wordbook routes through the navigator; the single-wordbook and export routes
 * pass the wordbook wrapped in a QVariant.
 */
#include "wordbooks_routes.h"

#include "models/wordbook.h"
#include "routers/navigator.h"

void WordbooksRoute::open()
{
    NavigatorUtils::push(kPath);
}

void WordbookPageRoute::open(const Wordbook &wordbook)
{
    NavigatorUtils::push(kPath, QVariant::fromValue(wordbook));
}

void ExportWordbookRoute::open(const Wordbook &wordbook)
{
    NavigatorUtils::push(kPath, QVariant::fromValue(wordbook));
}
