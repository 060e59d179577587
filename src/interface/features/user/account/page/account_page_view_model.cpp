/*
 * Reads the sign-in state from the shared user repository and forwards its changed signal, so the
 * page's properties are read again after each update. Constructing the model starts one fetch of
 * the current user, run detached with the repository as its context. Until the reply arrives, the
 * getters show the record the repository already holds.
 */
#include "features/user/account/page/account_page_view_model.h"

#include "features/user/contact/contact_routes.h"
#include "features/user/me_menu/me_menu_routes.h"
#include "features/user/signin/signin_route.h"
#include "i18n/s.h"
#include "repositories/user_repository.h"
#include "util/device.h"
#include "util/run_detached.h"

AccountPageViewModel::AccountPageViewModel(QObject *parent) : QObject(parent)
{
    UserRepository &users = UserRepository::instance();
    connect(&users, &UserRepository::changed, this, &AccountPageViewModel::changed);
    runDetached(users.fetchSelf(), &users);
}

bool AccountPageViewModel::isSignedIn() const
{
    const auto &me = UserRepository::instance().me();
    // A missing user record counts as signed out.
    return me && me->isSignedIn();
}

QString AccountPageViewModel::userRowText() const
{
    return isSignedIn() ? UserRepository::instance().me()->nickname() : S::current().login();
}

QString AccountPageViewModel::version()
{
    return Device::version();
}

void AccountPageViewModel::openUser()
{
    if (isSignedIn())
        MeMenuRoute::open();
    else
        SigninRoute::open();
}

void AccountPageViewModel::openContact()
{
    ContactPageRoute::open();
}

void AccountPageViewModel::openAbout()
{
    AboutPageRoute::open();
}
