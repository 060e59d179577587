/*
 * Forwards the about page's actions to the contact route and to the static terms and privacy
 * pages, and reads the version from the device.
 */
#include "features/user/contact/about/about_page_view_model.h"

#include "features/user/contact/contact_routes.h"
#include "features/user/static_pages.h"
#include "util/device.h"

QString AboutPageViewModel::version()
{
    return Device::version();
}

void AboutPageViewModel::openContact()
{
    ContactPageRoute::open();
}

void AboutPageViewModel::openContract()
{
    StaticPages::showContract();
}

void AboutPageViewModel::openPrivacy()
{
    StaticPages::showPrivacy();
}
