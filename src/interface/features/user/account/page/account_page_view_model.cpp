#include "features/user/account/page/account_page_view_model.h"

#include "i18n/s.h"
#include "repositories/user_repository.h"
#include "routers/navigator.h"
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
    NavigatorUtils::push(isSignedIn() ? QStringLiteral("/me_menu") : QStringLiteral("/signin"));
}

void AccountPageViewModel::openContact()
{
    NavigatorUtils::push(QStringLiteral("/user/contact"));
}

void AccountPageViewModel::openAbout()
{
    NavigatorUtils::push(QStringLiteral("/user/about"));
}
