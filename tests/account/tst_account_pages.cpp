// The account page, the me menu and the two e-mail pages against the stand-in service.
#include "account_fixture.h"

#include "common/ui_utils/theme_utils.h"
#include "features/user/account/page/account_page_view_model.h"
#include "features/user/me_menu/link_email/link_email_view_model.h"
#include "features/user/me_menu/page/me_menu_view_model.h"
#include "features/user/me_menu/update_email/update_email_view_model.h"
#include "i18n/s.h"
#include "platform/message_capture.h"

#include <QElapsedTimer>
#include <QSignalSpy>

using namespace testsupport;

// Every test gets a fresh fixture: init sets up an anonymous session against the test service and
// clears its requests and toasts, and cleanup restores feedback and pops the pages, so no test
// sees another's requests, toasts or routes.
class TstAccountPages : public QObject
{
    Q_OBJECT
    AccountFixture f;

    // Counted from the fixture's last clearRequests, which setUp and signInAs both end with, so
    // each test starts from zero fetches.
    int fetches() const { return f.svc->requestsFor("user.selfWithoutWordbookMap").size(); }

    // Presses a prompt button by its text.
    static void pressPrompt(const QString &text)
    {
        // QVERIFY and QFAIL here return from this helper only; the failure is still recorded for
        // the calling test.
        PromptModel *prompt = AccountFixture::openPrompt();
        QVERIFY(prompt);
        for (PromptButtonView *button : prompt->buttons()) {
            if (button->text() == text) {
                // Stops at the first button with that text, so exactly one press happens.
                button->press();
                return;
            }
        }
        QFAIL(qPrintable("no prompt button " + text));
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // Waits until the view model has seen the record of its own refresh, then makes the record
    // change twice more (each a rebuild of the page); only those two refreshes may follow.
    void onlyTheVisitRefreshes(AccountPageViewModel &vm)
    {
        // The spy is made before the waits so a change signalled while waiting is still caught.
        QSignalSpy changed(&vm, &AccountPageViewModel::changed);
        // The view model's own refresh on construction is the first fetch.
        QTRY_COMPARE(fetches(), 1);
        QTRY_VERIFY(!changed.isEmpty());
        for (int i = 0; i < 2; ++i) {
            runTask(UserRepository::instance().fetchSelf());
            (void)vm.isSignedIn();
            (void)vm.userRowText();
        }
        // Traced: 1 visit refresh + 2 in the loop + this 1 = 4; a refresh started by reading the
        // view model after a change would make it 5.
        runTask(UserRepository::instance().fetchSelf());
        QCOMPARE(fetches(), 4);
    }

    void accountPageForAnAnonymousUser()
    {
        AccountPageViewModel vm;
        onlyTheVisitRefreshes(vm);
        // From here every request counts against the page's actions.
        f.svc->clearRequests();
        QVERIFY(!vm.isSignedIn());
        QCOMPARE(vm.userRowText(), S::current().login());
        // Desktop has no package information.
        QCOMPARE(vm.version(), QString());
        // Not signed in, so the user row leads to /signin rather than the menu.
        vm.openUser();
        vm.openContact();
        vm.openAbout();
        QCOMPARE(Navigator::instance().paths(), (QStringList{"/signin", "/user/contact", "/user/about"}));
        // Opening pages and reading values starts no fetch of the record.
        QCOMPARE(fetches(), 0);
    }

    void accountPageForASignedInUserFollowsTheRecord()
    {
        // signInAs clears the requests afterwards, so the page's refresh is the first one seen.
        f.signInAs("anna@example.de", "secret123");
        AccountPageViewModel vm;
        QSignalSpy changed(&vm, &AccountPageViewModel::changed);
        // The values are only read after the refresh lands; wait gives up after its default
        // timeout and returns false.
        QVERIFY(changed.wait());
        QVERIFY(vm.isSignedIn());
        QCOMPARE(vm.userRowText(), QStringLiteral("anna@example.de"));
        vm.openUser();
        // Signed in, the user row opens the menu instead of the sign-in page.
        QCOMPARE(Navigator::instance().paths(), QStringList{"/me_menu"});
        // The next visit fetches once again.
        f.svc->clearRequests();
        // A second page on a cleared request list must again fetch exactly once, counted from
        // zero.
        AccountPageViewModel second;
        onlyTheVisitRefreshes(second);
    }

    void meMenuRows_data()
    {
        QTest::addColumn<bool>("withEmail");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("opens");
        // Anonymous: no e-mail, so the row offers linking and the nickname is empty as well.
        QTest::newRow("no e-mail") << false << "" << S::current().link() << "/user/me_menu/link_email";
        QTest::newRow("e-mail") << true << "anna@example.de" << S::current().update() << "/user/me_menu/update_email";
    }
    void meMenuRows()
    {
        QFETCH(bool, withEmail);
        QFETCH(QString, email);
        QFETCH(QString, action);
        QFETCH(QString, opens);
        // Without this the row runs on the fixture's anonymous session.
        if (withEmail)
            f.signInAs("anna@example.de", "secret123");
        MeMenuViewModel vm;
        QCOMPARE(vm.email(), email);
        QCOMPARE(vm.emailActionText(), action);
        QCOMPARE(vm.nickname(), email);
        QCOMPARE(vm.wechatNickname(), QString());
        vm.openEmail();
        vm.openContact();
        // The e-mail row's target follows the data row: link page without an address, update page
        // with one.
        QCOMPARE(Navigator::instance().paths(), (QStringList{opens, "/user/contact"}));
    }

    void signOutPrompt()
    {
        f.signInAs("anna@example.de", "secret123");
        NavigatorUtils::push("/account");
        NavigatorUtils::push("/me_menu");
        MeMenuViewModel vm;
        // Opens the confirmation prompt only; nothing is sent yet.
        vm.logOut();
        PromptModel *prompt = AccountFixture::openPrompt();
        QVERIFY(prompt);
        QCOMPARE(prompt->title(), S::current().sure_to_log_out());
        // Confirm comes first in C4, cancel second in C2.
        QCOMPARE(prompt->buttons().size(), 2);
        QCOMPARE(prompt->buttons().at(0)->text(), S::current().confirm());
        QCOMPARE(prompt->buttons().at(0)->color(), ThemeUtils::colorC4());
        QCOMPARE(prompt->buttons().at(1)->text(), S::current().cancel());
        QCOMPARE(prompt->buttons().at(1)->color(), ThemeUtils::colorC2());

        // Cancel closes the prompt, keeps the session and sends no request at all.
        pressPrompt(S::current().cancel());
        QVERIFY(!AccountFixture::openPrompt());
        QVERIFY(AccountFixture::me().isSignedIn());
        QVERIFY(f.svc->requests().isEmpty());

        // Kept to show that confirming stores a new session in place of the old one.
        const QString oldRefresh = f.stored("ov_refresh_token");
        vm.logOut();
        pressPrompt(S::current().confirm());
        QVERIFY(!AccountFixture::openPrompt());
        // The sign-out runs on, so the check retries until the single logged-out toast is there.
        QTRY_COMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().logged_out(), 2000}}));
        // Only the menu is popped; the account page under it stays.
        QCOMPARE(Navigator::instance().paths(), QStringList{"/account"});
        // The loading overlay of the sign-out is closed again.
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        QVERIFY(!AccountFixture::me().isSignedIn());
        // The new anonymous session's refresh token replaces the old one.
        QVERIFY(f.stored("ov_refresh_token") != oldRefresh);
    }

    void halfFailedSignOutLeavesNothingOfTheAccount()
    {
        f.signInAs("anna@example.de", "secret123");
        const QString oldAccess = f.stored("ov_access_token");
        NavigatorUtils::push("/account");
        NavigatorUtils::push("/me_menu");
        AccountPageViewModel account;
        MeMenuViewModel menu;
        QSignalSpy accountChanged(&account, &AccountPageViewModel::changed);
        QSignalSpy menuChanged(&menu, &MeMenuViewModel::changed);
        // The page's own refresh of the record has landed.
        QTRY_COMPARE(accountChanged.count(), 1);
        accountChanged.clear();
        menuChanged.clear();

        // The stored login is cleared, but the new anonymous session cannot be had.
        f.svc->script("auth.signInAnonymously", AccountFixture::noNetwork());
        // runTask returns once the whole sign-out, failed part included, has finished.
        runTask(MeMenuViewModel::signOut());
        QCOMPARE(Navigator::instance().paths(), QStringList{"/account"});
        // The logged-out toast is still the last one shown, though the new session failed.
        QCOMPARE(AccountFixture::toasts().last(), (Toast{S::current().logged_out(), 2000}));
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        // The stored access token is no longer the account's, and no refresh token is stored at
        // all.
        QVERIFY(f.stored("ov_access_token") != oldAccess);
        QVERIFY(f.stored("ov_refresh_token").isEmpty());
        // Neither screen shows the old address any longer.
        QVERIFY(accountChanged.count() > 0 && menuChanged.count() > 0);
        // With no new session there is no record left rather than an anonymous one.
        QVERIFY(!UserRepository::instance().me());
        QVERIFY(!account.isSignedIn());
        QCOMPARE(account.userRowText(), S::current().login());
        QCOMPARE(menu.email(), QString());
    }

    // A credential store that refuses the write keeps the session in memory: the sign-out goes on.
    void signOutWithARefusingStoreGoesOnInMemory()
    {
        f.signInAs("anna@example.de", "secret123");
        NavigatorUtils::push("/me_menu");
        // Every write to the credential store now fails.
        f.secrets->failWrites = true;
        runTask(MeMenuViewModel::signOut());
        // The menu was the only page, so popping it leaves the stack empty.
        QVERIFY(Navigator::instance().paths().isEmpty());
        // The store message comes first for 6000 ms, then the usual logged-out toast for 2000 ms.
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().secure_store_unavailable(), 6000},
                                                         {S::current().logged_out(), 2000}}));
        QVERIFY(!AccountFixture::me().isSignedIn());
    }

    void deleteAccount()
    {
        f.signInAs("anna@example.de", "secret123");
        // Kept to check afterwards that the service no longer has this user.
        const QString userId = *AccountFixture::me().id();
        NavigatorUtils::push("/account");
        NavigatorUtils::push("/me_menu");
        MeMenuViewModel vm;
        vm.deleteAccountPrompt();
        QCOMPARE(AccountFixture::openPrompt()->title(), S::current().delete_account_confirm_text());
        // Cancelling the delete prompt sends nothing either.
        pressPrompt(S::current().cancel());
        QVERIFY(f.svc->requests().isEmpty());

        vm.deleteAccountPrompt();
        // Started at the confirm press, to measure the delay of the deleted toast.
        QElapsedTimer clock;
        clock.start();
        pressPrompt(S::current().confirm());
        // The deletion runs on; the menu is popped once it is done.
        QTRY_COMPARE(Navigator::instance().paths(), QStringList{"/account"});
        // Right after the pop no toast is shown yet; the deleted toast comes later.
        QVERIFY(AccountFixture::toasts().isEmpty());
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        // The deletion request carries no parameters.
        QCOMPARE(f.lastParams("user.deleteUser"), boost::json::object());
        QVERIFY(!f.svc->userIds().contains(userId));
        QVERIFY(!AccountFixture::me().isSignedIn());
        // The deleted toast appears once its delay has passed.
        QTRY_COMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().delete_account_info_text(), 2000}}));
        QCOMPARE(MeMenuViewModel::kDeletedToastDelayMs, 1000);
        // At least 1000 ms lie between the confirm press and this toast.
        QVERIFY(clock.elapsed() >= MeMenuViewModel::kDeletedToastDelayMs);
        QCOMPARE(Navigator::instance().paths(), QStringList{"/account"});
    }

    // Log Out and Delete Account while their request runs: back stops at the overlay, the menu
    // starts no second request, and the end pops only the menu, or nothing once it is gone.
    void accountRequestsHoldTheMenu_data()
    {
        QTest::addColumn<bool>("deletion");
        QTest::addColumn<bool>("menuLeft");
        QTest::addColumn<QString>("lastToast");
        QTest::newRow("log out, Escape") << false << false << S::current().logged_out();
        QTest::newRow("log out, menu left") << false << true << S::current().logged_out();
        QTest::newRow("delete, Escape") << true << false << S::current().delete_account_info_text();
        QTest::newRow("delete, menu left") << true << true << S::current().delete_account_info_text();
    }
    void accountRequestsHoldTheMenu()
    {
        QFETCH(bool, deletion);
        QFETCH(bool, menuLeft);
        QFETCH(QString, lastToast);
        f.signInAs("anna@example.de", "secret123");
        NavigatorUtils::push("/account");
        NavigatorUtils::push("/me_menu");
        MeMenuViewModel vm;
        const auto open = [&] { deletion ? vm.deleteAccountPrompt() : vm.logOut(); };
        open();
        pressPrompt(S::current().confirm());
        // Confirming shows one loading overlay at once, while the request still runs.
        QCOMPARE(ToastLayer::instance().loadingCount(), 1);
        // Back is held by the overlay: both pages stay on the stack.
        Navigator::instance().handleBack();
        QCOMPARE(Navigator::instance().paths(), (QStringList{"/account", "/me_menu"}));
        // A screen reader reaches the menu under the overlay: no second prompt.
        open();
        // Two more presses, neither of which opens a prompt.
        open();
        QVERIFY(!AccountFixture::openPrompt());
        // The menu is popped while the request still runs.
        if (menuLeft)
            NavigatorUtils::goBack();
        QTRY_COMPARE(AccountFixture::toasts(), (QList<Toast>{{lastToast, 2000}}));
        // The end pops the menu if it is still there and nothing at all if it is already gone,
        // leaving /account in both cases.
        QCOMPARE(Navigator::instance().paths(), QStringList{"/account"});
        // One deletion only when deleting, and one anonymous sign-in in every row: the extra
        // presses started nothing.
        QCOMPARE(f.svc->requestsFor("user.deleteUser").size(), deletion ? 1 : 0);
        QCOMPARE(f.svc->requestsFor("auth.signInAnonymously").size(), 1);
    }

    // A refused deletion keeps the menu; a deletion whose new anonymous session cannot be had
    // leaves it, since nothing of the account is left to show.
    void failedDeletion_data()
    {
        QTest::addColumn<QString>("failingAction");
        QTest::addColumn<bool>("menuStays");
        QTest::newRow("deletion refused") << "user.deleteUser" << true;
        QTest::newRow("sign-out after it fails") << "auth.signInAnonymously" << false;
    }
    void failedDeletion()
    {
        QFETCH(QString, failingAction);
        QFETCH(bool, menuStays);
        f.signInAs("anna@example.de", "secret123");
        NavigatorUtils::push("/me_menu");
        // Only the named action is dropped; the other goes through.
        f.svc->script(failingAction, AccountFixture::noNetwork());
        // runTask waits for the whole deletion, failure handling included.
        runTask(MeMenuViewModel::deleteAccount());
        QCOMPARE(Navigator::instance().paths(), menuStays ? QStringList{"/me_menu"} : QStringList());
        // The fixture's feedback hook counts the general message once, whichever step failed.
        QCOMPARE(f.generalMessages, QStringList{"network"});
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().network_issue_please_check(), 4000}}));
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        const auto &me = UserRepository::instance().me();
        // A refused deletion keeps the signed-in record; a lost anonymous sign-in after a deletion
        // leaves none signed in.
        QCOMPARE(me && me->isSignedIn(), menuStays);
        if (!menuStays)
            QTRY_COMPARE(AccountFixture::toasts().last(), (Toast{S::current().delete_account_info_text(), 2000}));
    }

    // Runs on the fixture's anonymous session, which has no address to link from.
    void linkEmail()
    {
        // Made directly in the service, so its address counts as taken.
        f.svc->createAccount("taken@example.de", "secret123");
        NavigatorUtils::push("/me_menu");
        NavigatorUtils::push("/user/me_menu/link_email");
        LinkEmailViewModel vm;
        QCOMPARE(vm.hintText(), S::current().link_email());
        QCOMPARE(vm.buttonLabel(), S::current().button_continue());
        QVERIFY(!vm.buttonEnabled());

        // An address of another account keeps the e-mail step, selected.
        vm.input()->emailTextFieldController()->edited("Taken@Example.de");
        QVERIFY(vm.buttonEnabled());
        // The spy is made before the check so its one selection request is seen.
        QSignalSpy selection(vm.input()->emailTextFieldController(), &TextFieldController::selectionRequested);
        runTask(vm.checkEmailAndNext());
        QVERIFY(!vm.isPasswordStep());
        QCOMPARE(selection.size(), 1);
        // On the e-mail check a taken address shows for 3000 ms, unlike the 4000 ms of a taken
        // link.
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().email_taken_please_again(), 3000}}));

        vm.input()->emailTextFieldController()->edited("New@Example.de");
        runTask(vm.checkEmailAndNext());
        QVERIFY(vm.isPasswordStep());
        QVERIFY(AccountFixture::toasts().isEmpty());
        // Held lower-cased in the view model, though the link request below sends the address as
        // typed.
        QCOMPARE(vm.lowerCasedEmail(), QStringLiteral("new@example.de"));
        QCOMPARE(vm.hintText(), S::current().please_set_password_for_login_with_email());
        QCOMPARE(vm.buttonLabel(), S::current().link());
        // On the password step the button stays off until a password is typed.
        QVERIFY(!vm.buttonEnabled());
        vm.input()->passwordTextFieldController()->edited("secret123");
        QVERIFY(vm.buttonEnabled());

        runTask(vm.linkEmailAndGoBack());
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().linked(), 3000}}));
        QCOMPARE(Navigator::instance().paths(), QStringList{"/me_menu"});
        // The record, fetched after the link, holds the address lower-cased.
        QCOMPARE(AccountFixture::me().email(), QStringLiteral("new@example.de"));
        const auto params = f.lastParams("user.linkEmail");
        QCOMPARE(AccountFixture::text(params, "email"), QStringLiteral("New@Example.de"));
        QCOMPARE(AccountFixture::text(params, "pass"), QStringLiteral("secret123"));
        // The link request went out with the session's authorization header.
        QVERIFY(f.svc->requestsFor("user.linkEmail").last().header("authorization"));
        // The record is read again right after the link.
        QCOMPARE(f.actions().last(), QStringLiteral("user.selfWithoutWordbookMap"));
        MeMenuViewModel menu;
        // With an address now in the record the menu offers updating.
        QCOMPARE(menu.emailActionText(), S::current().update());
    }

    void linkEmailFailures_data()
    {
        QTest::addColumn<standin::Fault>("fault");
        QTest::addColumn<Toast>("toast");
        QTest::addColumn<bool>("backToEmail");
        // Taken: 4000 ms and back to the e-mail step with the password cleared; the other two rows
        // show 3000 ms and keep the password step and its text.
        QTest::newRow("taken") << standin::Fault::error("EMAIL_TAKEN") << Toast{S::current().email_taken_please_again(), 4000} << true;
        QTest::newRow("other code") << standin::Fault::error("EMAIL_ALREADY_LINKED")
                                    << Toast{S::current().something_went_wrong_please_try_again(), 3000} << false;
        QTest::newRow("no network") << AccountFixture::noNetwork()
                                    << Toast{S::current().something_went_wrong_please_try_again(), 3000} << false;
    }
    // The service linked the address but its answer was lost: the record, read again, decides.
    void linkOrUpdateWhoseAnswerIsLost_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("link") << true;
        QTest::newRow("update") << false;
    }
    void linkOrUpdateWhoseAnswerIsLost()
    {
        QFETCH(bool, link);
        if (!link)
            f.signInAs("anna@example.de", "secret123");
        NavigatorUtils::push("/me_menu");
        std::unique_ptr<EmailChangeViewModel> vm;
        if (link) {
            NavigatorUtils::push("/user/me_menu/link_email");
            auto linking = std::make_unique<LinkEmailViewModel>();
            // Linking goes through the e-mail check first; updating below has one step only.
            linking->input()->emailTextFieldController()->edited("Neu@Example.de");
            runTask(linking->checkEmailAndNext());
            linking->input()->passwordTextFieldController()->edited("secret123");
            vm = std::move(linking);
        } else {
            NavigatorUtils::push("/user/me_menu/update_email");
            vm = std::make_unique<UpdateEmailViewModel>();
            vm->input()->emailTextFieldController()->edited("Neu@Example.de");
        }
        const QString action = link ? "user.linkEmail" : "user.updateEmail";
        standin::Fault lost;
        // The service applies the change, but its answer never reaches the app.
        lost.loseAnswer = true;
        f.svc->script(action, lost);
        // Cleared so only requests from the button press are counted.
        f.svc->clearRequests();
        // pressButton starts the work without waiting, hence the retried check below.
        vm->pressButton();
        QTRY_COMPARE(Navigator::instance().paths(), QStringList{"/me_menu"});
        // The usual success toast is shown, decided by the record read again.
        QCOMPARE(AccountFixture::toasts().last(), (Toast{link ? S::current().linked() : S::current().updated(), 3000}));
        // The record shows the address lower-cased, so the change took effect.
        QCOMPARE(AccountFixture::me().email(), QStringLiteral("neu@example.de"));
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        // Nothing was sent twice.
        QCOMPARE(f.svc->requestsFor(action).size(), 1);
        MeMenuViewModel menu;
        QCOMPARE(menu.emailActionText(), S::current().update());
    }

    void linkEmailFailures()
    {
        QFETCH(standin::Fault, fault);
        QFETCH(Toast, toast);
        QFETCH(bool, backToEmail);
        NavigatorUtils::push("/user/me_menu/link_email");
        LinkEmailViewModel vm;
        vm.input()->emailTextFieldController()->edited("new@example.de");
        runTask(vm.checkEmailAndNext());
        vm.input()->passwordTextFieldController()->edited("secret123");
        // Scripted after the e-mail check, so only the link request fails.
        f.svc->script("user.linkEmail", fault);
        runTask(vm.linkEmailAndGoBack());
        // Exactly one toast per failure.
        QCOMPARE(AccountFixture::toasts(), QList<Toast>{toast});
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        // Only a taken address returns to the e-mail step, and only then is the password cleared.
        QCOMPARE(vm.isPasswordStep(), !backToEmail);
        QCOMPARE(vm.input()->state().password.isEmpty(), backToEmail);
        // In every row the link page stays open.
        QCOMPARE(Navigator::instance().paths(), QStringList{"/user/me_menu/link_email"});
    }

    void updateEmailSendsWhateverTheFieldHolds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("toast");
        // Empty text and an incomplete address are sent as they are and refused by the service.
        QTest::newRow("empty") << "" << S::current().something_went_wrong_please_try_again();
        QTest::newRow("not an address") << "anna@" << S::current().something_went_wrong_please_try_again();
        // The leading space is sent along.
        QTest::newRow("as typed") << " Neu@Example.de" << S::current().updated();
    }
    void updateEmailSendsWhateverTheFieldHolds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, toast);
        f.signInAs("anna@example.de", "secret123");
        NavigatorUtils::push("/user/me_menu/update_email");
        UpdateEmailViewModel vm;
        vm.input()->emailTextFieldController()->edited(typed);
        // The update button is on even for an empty field.
        QVERIFY(vm.buttonEnabled());
        QCOMPARE(vm.buttonLabel(), S::current().update());
        QCOMPARE(vm.hintText(), S::current().please_enter_email_address());
        runTask(vm.updateEmailAndGoBack());
        // The update request carries the field's text unchanged.
        QCOMPARE(AccountFixture::text(f.lastParams("user.updateEmail"), "email"), typed);
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{toast, 3000}}));
        // Updating never reaches a password step.
        QVERIFY(!vm.isPasswordStep());
    }

    void updateEmail()
    {
        f.signInAs("anna@example.de", "secret123");
        f.svc->createAccount("taken@example.de", "secret123");
        NavigatorUtils::push("/me_menu");
        NavigatorUtils::push("/user/me_menu/update_email");
        UpdateEmailViewModel vm;
        vm.input()->emailTextFieldController()->edited("taken@example.de");
        runTask(vm.updateEmailAndGoBack());
        // A taken address on update shows for 4000 ms.
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().email_taken_please_again(), 4000}}));
        // Cleared so the next comparison sees only the toast of the second try.
        ToastLayer::instance().closeAll();

        vm.input()->emailTextFieldController()->edited("Berg@Example.de");
        runTask(vm.updateEmailAndGoBack());
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().updated(), 3000}}));
        QCOMPARE(Navigator::instance().paths(), QStringList{"/me_menu"});
        // The record holds the new address lower-cased.
        QCOMPARE(AccountFixture::me().email(), QStringLiteral("berg@example.de"));
    }

    void aSecondPressWhileTheRequestRunsSendsNothing_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("update") << false;
        QTest::newRow("link: e-mail check") << true;
    }
    void aSecondPressWhileTheRequestRunsSendsNothing()
    {
        QFETCH(bool, link);
        if (!link)
            f.signInAs("anna@example.de", "secret123");
        NavigatorUtils::push("/me_menu");
        NavigatorUtils::push(link ? "/user/me_menu/link_email" : "/user/me_menu/update_email");
        std::unique_ptr<EmailChangeViewModel> vm;
        if (link)
            vm = std::make_unique<LinkEmailViewModel>();
        else
            vm = std::make_unique<UpdateEmailViewModel>();
        vm->input()->emailTextFieldController()->edited("Berg@Example.de");
        // Starts the request without waiting for it.
        vm->pressButton();
        // The button is off while the request runs, so the next press does nothing.
        QVERIFY(!vm->buttonEnabled());
        vm->pressButton();
        const QString action = link ? "auth.checkEmail" : "user.updateEmail";
        if (link) {
            // Linking: the one e-mail check ends on the password step, still on the link page.
            QTRY_VERIFY(vm->isPasswordStep());
            QVERIFY(!vm->buttonEnabled()); // no password yet
            QCOMPARE(Navigator::instance().paths(), (QStringList{"/me_menu", "/user/me_menu/link_email"}));
        } else {
            QTRY_COMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().updated(), 3000}}));
            QCOMPARE(Navigator::instance().paths(), QStringList{"/me_menu"});
            // Open again once the record is refreshed.
            QTRY_VERIFY(vm->buttonEnabled());
        }
        // The second press sent nothing.
        QCOMPARE(f.svc->requestsFor(action).size(), 1);
    }

    void linkPageDropsAnAnswerForAnAddressEditedSince()
    {
        NavigatorUtils::push("/user/me_menu/link_email");
        LinkEmailViewModel vm;
        vm.input()->emailTextFieldController()->edited("anna@example.de");
        // Starts the e-mail check for the first address without waiting.
        vm.pressButton();
        // Edited before the answer arrives.
        vm.input()->emailTextFieldController()->edited("berta@example.de");
        // The overlay closes once the answer for the old address is in.
        QTRY_COMPARE(ToastLayer::instance().loadingCount(), 0);
        // That answer is dropped: no password step for an address no longer in the field.
        QVERIFY(!vm.isPasswordStep());
        // The edited address can be checked right away.
        QVERIFY(vm.buttonEnabled());
        // Dropping the answer sent no new check.
        QCOMPARE(f.svc->requestsFor("auth.checkEmail").size(), 1);
    }

    void noSecretInAnyOutput()
    {
        // Captures debug lines and warnings from here on.
        MessageCapture capture;
        NavigatorUtils::push("/user/me_menu/link_email");
        {
            LinkEmailViewModel vm;
            vm.input()->emailTextFieldController()->edited("new@example.de");
            runTask(vm.checkEmailAndNext());
            vm.input()->passwordTextFieldController()->edited("Verbinde.123");
            runTask(vm.linkEmailAndGoBack());
        }
        // Read before the sign-out replaces the stored session.
        const QString access = f.stored("ov_access_token");
        const QString refresh = f.stored("ov_refresh_token");
        runTask(MeMenuViewModel::signOut());
        // Both tokens were stored, so the search below looks for real values.
        QVERIFY(!access.isEmpty() && !refresh.isEmpty());
        // Debug lines and warnings are searched as one text.
        const QString output = capture.debugLines().join('\n') + capture.warnings().join('\n');
        // Neither the typed password nor either token appears in any captured line.
        for (const QString &secret : {QStringLiteral("Verbinde.123"), access, refresh})
            QVERIFY2(!output.contains(secret), qPrintable(secret));
    }
};

QTEST_MAIN(TstAccountPages)
#include "tst_account_pages.moc"
