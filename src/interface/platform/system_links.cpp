/*
 * Hands the address to QDesktopServices, which opens it with the system's handler for it.
 */
#include "platform/system_links.h"

#include <QDesktopServices>

void openInSystem(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
