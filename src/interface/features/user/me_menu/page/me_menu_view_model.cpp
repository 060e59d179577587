#include "features/user/me_menu/page/me_menu_view_model.h"

#include "common/overlay/request_gate.h"
#include "common/overlay/toast_layer.h"
#include "common/ui_utils/theme_utils.h"
#include "common/widgets/prompt.h"
#include "features/user/contact/contact_routes.h"
#include "features/user/me_menu/me_menu_routes.h"
#include "features/user/static_pages.h"
#include "i18n/s.h"
#include "repositories/user_repository.h"
#include "routers/navigator.h"
#include "services/auth/ov_auth.h"
#include "services/ov_service.h"
#include "util/device.h"
#include "util/run_detached.h"

#include <QDebug>
#include <QTimer>

namespace {

OVAuth &auth()
{
    return UserRepository::instance().auth();
}

// Whether the stored login is no longer an e-mail or WeChat one: after a failed sign-out the
// menu may only say "Logged out." when the old tokens are really gone.
QCoro::Task<bool> signedInLoginRemains()
{
    try {
        QCoro::Task<std::optional<OVAuthState>> read = auth().getAuthState();
        const std::optional<OVAuthState> state = co_await std::move(read);
        co_return state && state->authType
            && (*state->authType == OVAuthType::EMAILPASS || *state->authType == OVAuthType::WX);
    } catch (...) {
        co_return true;
    }
}

// Sign-out and deletion, one at a time. Process-wide: they outlive the menu's view model.
RequestGate &accountRequests()
{
    static RequestGate gate;
    return gate;
}

void runAccountRequest(QCoro::Task<void> (*request)())
{
    if (std::optional<QCoro::Task<void>> task = accountRequests().run(request))
        runDetached(std::move(*task), &ToastLayer::instance());
}

QCoro::Task<void> signOutAfterDeletion(int menu)
{
    std::exception_ptr failure;
    try {
        QCoro::Task<void> out = UserRepository::instance().signOut();
        co_await std::move(out);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // While the deleted account's login is still stored, the menu stays, and the wrapper shows
        // the network message. Once it is gone the menu has nothing left to show: it closes, and
        // the message says that the next session could not be had yet.
        QCoro::Task<bool> check = signedInLoginRemains();
        if (co_await std::move(check))
            std::rethrow_exception(failure);
        OVService::showGeneralErrorMessage();
    }
    NavigatorUtils::goBackFrom(menu);
    ToastLayer::instance().closeAllLoading();
    QTimer::singleShot(MeMenuViewModel::kDeletedToastDelayMs, &ToastLayer::instance(), [] {
        ToastLayer::instance().showText(S::current().delete_account_info_text(), MeMenuViewModel::kDeletedToastMs);
    });
}

PromptButtons confirmAndCancel(std::function<void()> onConfirm)
{
    return {std::make_shared<PromptButton>(
                S::current().confirm(), [onConfirm](const PromptButton::Dismiss &) { onConfirm(); },
                ThemeUtils::colorC4(), true),
            PromptButton::cancel(ThemeUtils::colorC2())};
}

} // namespace

MeMenuViewModel::MeMenuViewModel(QObject *parent) : QObject(parent)
{
    connect(&UserRepository::instance(), &UserRepository::changed, this, &MeMenuViewModel::changed);
}

QString MeMenuViewModel::nickname() const
{
    const auto &me = UserRepository::instance().me();
    return me ? me->nickname() : QString();
}

QString MeMenuViewModel::email() const
{
    const auto &me = UserRepository::instance().me();
    return me ? me->email().value_or(QString()) : QString();
}

QString MeMenuViewModel::emailActionText() const
{
    return email().isEmpty() ? S::current().link() : S::current().update();
}

QString MeMenuViewModel::wechatNickname() const
{
    const auto &me = UserRepository::instance().me();
    return me ? me->wechatNickname().value_or(QString()) : QString();
}

QString MeMenuViewModel::version()
{
    return Device::version();
}

void MeMenuViewModel::openEmail()
{
    if (email().isEmpty())
        LinkEmailRoute::open();
    else
        UpdateEmailRoute::open();
}

void MeMenuViewModel::logOut()
{
    if (accountRequests().isBusy())
        return;
    // The prompt outlives the menu's view model; what Confirm runs needs none of it.
    Prompt::show(confirmAndCancel([] { runAccountRequest(&MeMenuViewModel::signOut); }),
                 S::current().sure_to_log_out(), std::nullopt, PromptDefault::cancel);
}

void MeMenuViewModel::openContact()
{
    ContactPageRoute::open();
}

void MeMenuViewModel::openContract()
{
    StaticPages::showContract();
}

void MeMenuViewModel::openPrivacy()
{
    StaticPages::showPrivacy();
}

void MeMenuViewModel::deleteAccountPrompt()
{
    if (accountRequests().isBusy())
        return;
    Prompt::show(confirmAndCancel([] { runAccountRequest(&MeMenuViewModel::deleteAccount); }),
                 S::current().delete_account_confirm_text(), std::nullopt, PromptDefault::cancel);
}

QCoro::Task<void> MeMenuViewModel::signOut()
{
    const int menu = NavigatorUtils::currentPageId();
    ToastLayer::instance().showLoading();
    bool failed = false;
    try {
        QCoro::Task<void> out = UserRepository::instance().signOut();
        co_await std::move(out);
    } catch (const std::exception &e) {
        qDebug().noquote() << "Sign-out failed:" << e.what();
        failed = true;
    }
    if (failed) {
        ToastLayer::instance().closeAllLoading();
        QCoro::Task<bool> check = signedInLoginRemains();
        const bool remains = co_await std::move(check);
        if (remains) {
            ToastLayer::instance().showText(S::current().something_went_wrong_please_try_again(), kFailedToastMs);
            co_return;
        }
    }
    NavigatorUtils::goBackFrom(menu);
    ToastLayer::instance().closeAllLoading();
    ToastLayer::instance().showText(S::current().logged_out(), kLoggedOutToastMs);
}

QCoro::Task<void> MeMenuViewModel::deleteAccount()
{
    const int menu = NavigatorUtils::currentPageId();
    ToastLayer::instance().showLoading();
    // The value reaches the coroutine as its parameter: a coroutine lambda's captures live in the
    // lambda, which the service layer may drop first.
    const auto onData = [menu](const boost::json::value &) { return signOutAfterDeletion(menu); };
    QCoro::Task<void> call = OVService::callFunctionWithTryCatch(QStringLiteral("user.deleteUser"), {}, onData);
    co_await std::move(call);
}
