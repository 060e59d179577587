// The sign-in page's rules against the stand-in service: the primary button's action, the e-mail
// check, sign-in, sign-up and WeChat with every outcome and its toast.
#include "account_fixture.h"
#include "support/fake_wechat.h"

#include "features/user/signin/page/signin_page_view_model.h"
#include "i18n/s.h"
#include "platform/message_capture.h"

using namespace testsupport;
using Action = SigninPageViewModel::PrimaryAction;

// Each test opens SigninPageViewModel over the AccountFixture and a FakeWeChat member; init resets
// weChat because, as a member, it keeps its fields from one test to the next.
class TstSignin : public QObject
{
    Q_OBJECT
    AccountFixture f;
    // Passed by reference to every view model; tests set installed and read installedQueries and
    // sentAuths from it.
    FakeWeChat weChat;

    std::unique_ptr<SigninPageViewModel> open(bool desktop = true)
    {
        // /signin is pushed first so a successful sign-in or sign-up has a page to pop.
        NavigatorUtils::push(QStringLiteral("/signin"));
        // desktop defaults to true, which keeps the WeChat button hidden; the last argument is
        // false here, and the one test passing true expects the WeChat button disabled.
        return std::make_unique<SigninPageViewModel>(weChat, desktop, false);
    }

    static void typeEmail(SigninPageViewModel &vm, const QString &email)
    {
        // Typing goes through the field controller, as the page's field would.
        vm.input()->emailTextFieldController()->edited(email);
    }
    static void typePassword(SigninPageViewModel &vm, const QString &password)
    {
        vm.input()->passwordTextFieldController()->edited(password);
    }

    // Through the e-mail step to the password step, the terms ticked.
    void toPasswordStep(SigninPageViewModel &vm, const QString &email, const QString &password)
    {
        typeEmail(vm, email);
        // runTask waits for the e-mail check, which must reach the password step before the
        // password is typed, because continuing empties the password field.
        runTask(vm.checkEmailAndNext());
        QVERIFY(vm.isPasswordStep());
        // One toggle ticks the terms, which start unticked in a new view model.
        vm.toggleAgreeTC();
        typePassword(vm, password);
    }

private Q_SLOTS:
    void init()
    {
        f.setUp();
        // Reset for each test: installed defaults to true, the query count to zero and the sent
        // list to empty.
        weChat.installed = true;
        weChat.installedQueries = 0;
        weChat.sentAuths.clear();
    }
    void cleanup() { f.tearDown(); }

    void primaryAction_data()
    {
        // In the e-mail step, the action is CheckEmail only for a valid address with nothing
        // loading. In the password step, it is SignIn for a known address and SignUp otherwise,
        // and only with the terms ticked, a valid password and nothing loading. The label follows
        // the step and emailExists even when the action is None.
        QTest::addColumn<bool>("passwordStep");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<bool>("emailExists");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("label");
        const QString ok = "anna@example.de";
        const QString pw = "secret123";
        QTest::newRow("email step, valid") << false << ok << "" << false << false << false << Action::CheckEmail << "Continue";
        QTest::newRow("email step, invalid") << false << "anna@" << "" << false << false << false << Action::None << "Continue";
        QTest::newRow("email step, empty") << false << "" << "" << false << false << false << Action::None << "Continue";
        QTest::newRow("email step, loading") << false << ok << "" << false << false << true << Action::None << "Continue";
        QTest::newRow("known, all set") << true << ok << pw << true << true << false << Action::SignIn << "Sign In";
        QTest::newRow("unknown, all set") << true << ok << pw << true << false << false << Action::SignUp << "Sign Up";
        QTest::newRow("terms not ticked") << true << ok << pw << false << true << false << Action::None << "Sign In";
        QTest::newRow("password invalid") << true << ok << "short" << true << false << false << Action::None << "Sign Up";
        QTest::newRow("password step, loading") << true << ok << pw << true << true << true << Action::None << "Sign In";
    }
    void primaryAction()
    {
        QFETCH(bool, passwordStep);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, agreed);
        QFETCH(bool, emailExists);
        QFETCH(bool, loading);
        QFETCH(Action, action);
        QFETCH(QString, label);
        // English strings are loaded so the expected labels can be written as literals.
        S::load(QStringLiteral("en"));
        auto vm = open();
        typeEmail(*vm, email);
        if (passwordStep)
            vm->input()->switchToPasswordView();
        typePassword(*vm, password);
        if (agreed)
            vm->toggleAgreeTC();
        if (emailExists)
            vm->bloc()->setEmailExists();
        // setLoading puts the page in its loading status; neither step then offers an action.
        if (loading)
            vm->bloc()->setLoading();
        QCOMPARE(vm->primaryAction(), action);
        QCOMPARE(vm->hasPrimaryAction(), action != Action::None);
        QCOMPARE(vm->primaryLabel(), label);
    }

    void untickingTheTermsDisablesTheButtonAgain()
    {
        auto vm = open();
        toPasswordStep(*vm, "anna@example.de", "secret123");
        QCOMPARE(vm->primaryAction(), Action::SignUp);
        // toggleAgreeTC flips the box: a second call unticks it and the action falls back to None.
        vm->toggleAgreeTC();
        QCOMPARE(vm->primaryAction(), Action::None);
        QVERIFY(!vm->checkedAgreeTC());
    }

    void unknownAddressLeadsToSignUpKnownToSignIn()
    {
        f.svc->createAccount("anna@example.de", "secret123");
        auto vm = open();
        typeEmail(*vm, "nobody@example.de");
        runTask(vm->checkEmailAndNext());
        QVERIFY(vm->isPasswordStep());
        // An unknown address still reaches the password step, now for sign-up, with no
        // forgot-password button.
        QVERIFY(!vm->bloc()->state().emailExists);
        QVERIFY(!vm->input()->showForgotPasswordButton());

        // goEditEmail returns to the e-mail step so another address can be entered.
        vm->goEditEmail();
        QVERIFY(!vm->isPasswordStep());
        typeEmail(*vm, "Anna@Example.DE");
        runTask(vm->checkEmailAndNext());
        // The same account typed with other capitals is found, so the step becomes sign-in with
        // the forgot-password button.
        QVERIFY(vm->bloc()->state().emailExists);
        QVERIFY(vm->input()->showForgotPasswordButton());
        QCOMPARE(vm->primaryLabel(), S::current().signin());
        QCOMPARE(vm->bloc()->state().status, SigninPageStateStatus::normal);
        // Shown in lower case, sent as typed, without the access token.
        QCOMPARE(vm->lowerCasedEmail(), QStringLiteral("anna@example.de"));
        QCOMPARE(AccountFixture::text(f.lastParams("auth.checkEmail"), "email"), QStringLiteral("Anna@Example.DE"));
        QVERIFY(!f.svc->requestsFor("auth.checkEmail").last().header("authorization"));
        // A successful check shows no toast and leaves no loading overlay.
        QVERIFY(AccountFixture::toasts().isEmpty());
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
    }

    void forgotPasswordOpensItsPageWithTheAddressAsTyped()
    {
        f.svc->createAccount("anna@example.de", "secret123");
        auto vm = open();
        typeEmail(*vm, "Anna@Example.DE");
        runTask(vm->checkEmailAndNext());
        QVERIFY(vm->input()->showForgotPasswordButton());
        vm->input()->forgotPassword();
        // The view model opens the forgot-password page on top of /signin, passing the address
        // with the capitals as typed.
        QCOMPARE(Navigator::instance().paths(), QStringList({"/signin", "/forgot_pass"}));
        QCOMPARE(Navigator::instance().stack().back().arguments, QVariant(QStringLiteral("Anna@Example.DE")));
    }

    void continuingEmptiesAndFocusesThePassword()
    {
        auto vm = open();
        typeEmail(*vm, "anna@example.de");
        typePassword(*vm, "left over");
        QSignalSpy focus(vm->input()->passwordTextFieldController(), &TextFieldController::focusRequested);
        runTask(vm->checkEmailAndNext());
        // A password typed before the check is emptied in both state and field, and the password
        // field is asked once for focus.
        QCOMPARE(vm->input()->state().password, QString());
        QCOMPARE(vm->input()->passwordTextFieldController()->text(), QString());
        QCOMPARE(focus.size(), 1);
    }

    void failedEmailCheckStaysInTheEmailStep_data()
    {
        // Every kind of failed check is handled alike: a service code, lost network, a reply with
        // neither data nor code, and an exists field that is missing or not a bool.
        QTest::addColumn<standin::Fault>("fault");
        QTest::newRow("service code") << standin::Fault::error("INVALID_PARAMS");
        QTest::newRow("no network") << AccountFixture::noNetwork();
        standin::Fault broken;
        broken.noDataNoCode = true;
        QTest::newRow("neither data nor code") << broken;
        QTest::newRow("exists not a bool") << standin::Fault::reply(boost::json::object{{"exists", "yes"}});
        QTest::newRow("exists missing") << standin::Fault::reply(boost::json::object{});
    }
    void failedEmailCheckStaysInTheEmailStep()
    {
        QFETCH(standin::Fault, fault);
        auto vm = open();
        typeEmail(*vm, "anna@example.de");
        f.svc->script("auth.checkEmail", fault);
        runTask(vm->checkEmailAndNext());
        QVERIFY(!vm->isPasswordStep());
        QCOMPARE(vm->bloc()->state().status, SigninPageStateStatus::normal);
        // Each one records the general network message and shows the network toast, and CheckEmail
        // stays available for another try.
        QCOMPARE(f.generalMessages, QStringList{"network"});
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().network_issue_please_check(), 4000}}));
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        QCOMPARE(vm->primaryAction(), Action::CheckEmail);
    }

    void pressingTheButtonRunsTheCheck()
    {
        auto vm = open();
        typeEmail(*vm, "anna@example.de");
        // pressPrimary starts the check without waiting: the status turns to loading and one
        // loading overlay shows at once.
        vm->pressPrimary();
        QCOMPARE(vm->bloc()->state().status, SigninPageStateStatus::loading);
        QCOMPARE(ToastLayer::instance().loadingCount(), 1);
        // A second press while the call runs does nothing.
        vm->pressPrimary();
        QTRY_VERIFY(vm->isPasswordStep());
        // QTRY_VERIFY waits for the check to finish; a single request confirms that the second
        // press sent nothing.
        QCOMPARE(f.svc->requestsFor("auth.checkEmail").size(), 1);
    }

    void anAnswerForAnAddressEditedSinceIsDropped()
    {
        auto vm = open();
        typeEmail(*vm, "anna@example.de");
        vm->pressPrimary();
        // Typed while the service checks the first address.
        typeEmail(*vm, "berta@example.de");
        // The answer is for an address no longer in the field, so it is dropped: loading ends
        // without moving to the password step.
        QTRY_COMPARE(vm->bloc()->state().status, SigninPageStateStatus::normal);
        QVERIFY(!vm->isPasswordStep());
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        QCOMPARE(vm->primaryAction(), Action::CheckEmail);
        // A fresh check sends the new address and this time moves on.
        runTask(vm->checkEmailAndNext());
        QVERIFY(vm->isPasswordStep());
        QCOMPARE(AccountFixture::text(f.lastParams("auth.checkEmail"), "email"), QStringLiteral("berta@example.de"));
    }

    void aSigninThatEndsAfterThePageWasLeftPopsNothing()
    {
        f.svc->createAccount("anna@example.de", "secret123");
        NavigatorUtils::push(QStringLiteral("/account"));
        auto vm = open();
        toPasswordStep(*vm, "anna@example.de", "secret123");
        // Sign-in starts, then the page is left before the answer arrives; the success toast still
        // shows, but nothing more is popped, so /account stays.
        vm->pressPrimary();
        NavigatorUtils::goBack();
        QTRY_COMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().signed_in(), 4000}}));
        QCOMPARE(Navigator::instance().paths(), QStringList{"/account"});
    }

    void signinOutcomes_data()
    {
        // Both outcomes keep the user on the password step of /signin, with a normal status and no
        // session.
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("suspended");
        QTest::addColumn<QString>("toast");
        QTest::newRow("wrong password") << "wrong1234" << false << S::current().email_or_password_invalid();
        QTest::newRow("suspended") << "secret123" << true << S::current().account_suspended_please_contact_support();
    }
    void signinOutcomes()
    {
        QFETCH(QString, password);
        QFETCH(bool, suspended);
        QFETCH(QString, toast);
        f.svc->createAccount("anna@example.de", "secret123");
        f.svc->setSuspended("anna@example.de", suspended);
        auto vm = open();
        toPasswordStep(*vm, "anna@example.de", password);
        runTask(vm->signinEmailPassword());
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{toast, 4000}}));
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        QCOMPARE(Navigator::instance().paths(), QStringList{"/signin"});
        QCOMPARE(vm->bloc()->state().status, SigninPageStateStatus::normal);
        QVERIFY(vm->isPasswordStep());
        QVERIFY(!AccountFixture::me().isSignedIn());
    }

    void signinWithoutNetworkSaysSomethingWentWrongThenTheNetworkMessage()
    {
        f.svc->createAccount("anna@example.de", "secret123");
        auto vm = open();
        toPasswordStep(*vm, "anna@example.de", "secret123");
        QStringList order;
        // Records the newest toast text on each change, to capture the order in which toasts
        // appear.
        connect(&ToastLayer::instance(), &ToastLayer::toastsChanged, this, [&] {
            const auto t = AccountFixture::toasts();
            if (!t.isEmpty())
                order << t.last().text;
        });
        f.svc->script("auth.signinEmailPassword", AccountFixture::noNetwork());
        runTask(vm->signinEmailPassword());
        // Disconnected before the locals that the lambda captures by reference go out of scope, so
        // later toast changes cannot reach them.
        disconnect(&ToastLayer::instance(), nullptr, this, nullptr);
        QCOMPARE(order, (QStringList{S::current().something_went_wrong_please_try_again(),
                                     S::current().network_issue_please_check()}));
        QCOMPARE(Navigator::instance().paths(), QStringList{"/signin"});
        // After the failure, SignIn stays available because the earlier check found the account.
        QCOMPARE(vm->primaryAction(), Action::SignIn);
    }

    void signinSucceedsLeavesAndRefreshesTheRecord()
    {
        f.svc->createAccount("anna@example.de", "secret123");
        auto vm = open();
        // The address is typed with a capital; the record then holds it in lower case, while the
        // request carried it as typed.
        toPasswordStep(*vm, "Anna@example.de", "secret123");
        runTask(vm->signinEmailPassword());
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().signed_in(), 4000}}));
        // Success pops /signin, the only page pushed, leaving an empty stack.
        QVERIFY(Navigator::instance().paths().isEmpty());
        QVERIFY(AccountFixture::me().isSignedIn());
        QCOMPARE(AccountFixture::me().email(), QStringLiteral("anna@example.de"));
        QCOMPARE(AccountFixture::text(f.lastParams("auth.signinEmailPassword"), "email"), QStringLiteral("Anna@example.de"));
        // After signing in, the record is fetched again: user.selfWithoutWordbookMap is the last
        // action sent.
        QCOMPARE(f.actions().last(), QStringLiteral("user.selfWithoutWordbookMap"));
    }

    void signupSucceeds()
    {
        auto vm = open();
        toPasswordStep(*vm, "new@example.de", "Secret123");
        QCOMPARE(vm->primaryAction(), Action::SignUp);
        runTask(vm->signupEmailPassword());
        // Sign-up toasts carry 3000, where the other toasts in this file carry 4000.
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().signed_up(), 3000}}));
        QVERIFY(Navigator::instance().paths().isEmpty());
        QVERIFY(AccountFixture::me().isSignedIn());
        // The password travels with its case.
        QCOMPARE(AccountFixture::text(f.lastParams("auth.signupEmailPassword"), "pass"), QStringLiteral("Secret123"));
    }

    void signupRefusedForATakenAddress_data()
    {
        QTest::addColumn<QString>("code");
        // Both codes lead to the same handling.
        QTest::newRow("EMAIL_TAKEN") << "EMAIL_TAKEN";
        QTest::newRow("EMAIL_TOKEN") << "EMAIL_TOKEN";
    }
    void signupRefusedForATakenAddress()
    {
        QFETCH(QString, code);
        auto vm = open();
        toPasswordStep(*vm, "new@example.de", "secret123");
        f.svc->script("auth.signupEmailPassword", standin::Fault::error(code));
        QSignalSpy selection(vm->input()->emailTextFieldController(), &TextFieldController::selectionRequested);
        runTask(vm->signupEmailPassword());
        // A taken address sends the user back to the e-mail step, with the password emptied and
        // the whole 14-unit address selected for editing.
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().email_taken_please_again(), 3000}}));
        QVERIFY(!vm->isPasswordStep());
        QCOMPARE(vm->input()->state().password, QString());
        QCOMPARE(selection.size(), 1);
        QCOMPARE(selection.at(0), (QVariantList{0, 14}));
        // The status returns to normal and the page stays open.
        QCOMPARE(vm->bloc()->state().status, SigninPageStateStatus::normal);
        QCOMPARE(Navigator::instance().paths(), QStringList{"/signin"});
        // The terms stay ticked; the next password step starts empty and disabled.
        runTask(vm->checkEmailAndNext());
        QVERIFY(vm->checkedAgreeTC());
        QCOMPARE(vm->primaryAction(), Action::None);
    }

    void signupOtherFailures_data()
    {
        QTest::addColumn<standin::Fault>("fault");
        QTest::newRow("service code") << standin::Fault::error("INVALID_PARAMS");
        QTest::newRow("no network") << AccountFixture::noNetwork();
    }
    void signupOtherFailures()
    {
        QFETCH(standin::Fault, fault);
        auto vm = open();
        toPasswordStep(*vm, "new@example.de", "secret123");
        f.svc->script("auth.signupEmailPassword", fault);
        runTask(vm->signupEmailPassword());
        // Sign-up shows no network message of its own.
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().something_went_wrong_please_try_again(), 3000}}));
        // No general message is recorded, unlike the same faults in the e-mail check.
        QVERIFY(f.generalMessages.isEmpty());
        QVERIFY(vm->isPasswordStep());
        // The user stays in the password step and can press sign-up again.
        QCOMPARE(vm->primaryAction(), Action::SignUp);
    }

    void openingRefreshesTheRecordOnceAfterTheFrame()
    {
        auto vm = open();
        // Opening alone fetches nothing; the fetch waits for the first frame.
        QVERIFY(f.svc->requestsFor("user.selfWithoutWordbookMap").isEmpty());
        FrameScheduler::instance().runFrame();
        QTRY_COMPARE(f.svc->requestsFor("user.selfWithoutWordbookMap").size(), 1);
        typeEmail(*vm, "anna@example.de");
        FrameScheduler::instance().runFrame();
        // Typing and another frame must not fetch again; the wait gives any stray request time to
        // arrive before the count is checked.
        QTest::qWait(50);
        QCOMPARE(f.svc->requestsFor("user.selfWithoutWordbookMap").size(), 1);
    }

    void weChatButtonOnlyWhereInstalledAndNeverOnDesktop_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("queries");
        // On desktop, the install state is never queried; on mobile, it is queried once, after the
        // first frame, and the button shows only when the app is installed.
        QTest::newRow("desktop") << true << true << false << 0;
        QTest::newRow("mobile, installed") << false << true << true << 1;
        QTest::newRow("mobile, not installed") << false << false << false << 1;
    }
    void weChatButtonOnlyWhereInstalledAndNeverOnDesktop()
    {
        QFETCH(bool, desktop);
        QFETCH(bool, installed);
        QFETCH(bool, shown);
        QFETCH(int, queries);
        weChat.installed = installed;
        auto vm = open(desktop);
        // Before the first frame, the button is hidden in every row.
        QVERIFY(!vm->showWeChatButton());
        FrameScheduler::instance().runFrame();
        QCOMPARE(vm->showWeChatButton(), shown);
        QCOMPARE(weChat.installedQueries, queries);
    }

    void weChatButtonSendsTheAuthorisationExceptOnWindows()
    {
        auto vm = open(false);
        vm->pressWeChat();
        // One authorisation request is sent, carrying the scope and state strings shown.
        QCOMPARE(weChat.sentAuths, (QList<QPair<QString, QString>>{{"snsapi_userinfo", "fxshnvvz_vqqife_msmnc"}}));
        // true as the last argument disables the WeChat button, and pressing it then sends
        // nothing: the count stays at one.
        SigninPageViewModel windows(weChat, true, true);
        QVERIFY(!windows.weChatButtonEnabled());
        windows.pressWeChat();
        QCOMPARE(weChat.sentAuths.size(), 1);
    }

    void weChatResponses()
    {
        auto vm = open();
        // Another state is not ours.
        weChat.respond({0, QStringLiteral("code1"), QStringLiteral("other"), {}, {}});
        // The wait gives a wrongly handled response time to reach the service or the toasts before
        // both are checked.
        QTest::qWait(20);
        QVERIFY(f.svc->requestsFor("auth.signinSignupWithWX").isEmpty());
        QVERIFY(AccountFixture::toasts().isEmpty());

        // A non-zero code with our state counts as an incomplete sign-in: it shows a toast and
        // makes no service call.
        weChat.respond({-2, std::nullopt, SigninPageViewModel::kWeChatState, {}, {}});
        QTRY_COMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().signin_incompleted(), 4000}}));
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        QVERIFY(f.svc->requestsFor("auth.signinSignupWithWX").isEmpty());

        // Toasts are cleared so the comparison after success sees only the sign-in toast.
        ToastLayer::instance().closeAll();
        weChat.respond({0, QStringLiteral("wxcode42"), SigninPageViewModel::kWeChatState, QStringLiteral("zh_CN"),
                        QStringLiteral("CN")});
        QTRY_VERIFY(Navigator::instance().paths().isEmpty());
        QTRY_VERIFY(AccountFixture::me().isSignedIn());
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().signed_in(), 4000}}));
        // The code, language and country from the response are passed to the service as they came.
        const auto params = f.lastParams("auth.signinSignupWithWX");
        QCOMPARE(AccountFixture::text(params, "code"), QStringLiteral("wxcode42"));
        QCOMPARE(AccountFixture::text(params, "lang"), QStringLiteral("zh_CN"));
        QCOMPARE(AccountFixture::text(params, "country"), QStringLiteral("CN"));
        // The signed-in record carries a WeChat nickname.
        QVERIFY(AccountFixture::me().wechatNickname());
    }

    void weChatFailures_data()
    {
        QTest::addColumn<standin::Fault>("fault");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("general");
        // INVALID_USER is shown as a suspended account; lost network gives the generic toast plus
        // the general network message.
        QTest::newRow("suspended") << standin::Fault::error("INVALID_USER")
                                   << S::current().account_suspended_please_contact_support() << QStringList();
        QTest::newRow("no network") << AccountFixture::noNetwork() << S::current().something_went_wrong_please_try_again()
                                    << QStringList{"network"};
    }
    void weChatFailures()
    {
        QFETCH(standin::Fault, fault);
        QFETCH(QString, toast);
        QFETCH(QStringList, general);
        auto vm = open();
        f.svc->script("auth.signinSignupWithWX", fault);
        // wxSigninUpdated is called directly with a matching state, without going through
        // weChat.respond.
        runTask(vm->wxSigninUpdated({0, QStringLiteral("c"), SigninPageViewModel::kWeChatState, {}, {}}));
        // value(0) compares just the first toast, and yields a default Toast if there is none.
        QCOMPARE(AccountFixture::toasts().value(0), (Toast{toast, 4000}));
        QCOMPARE(f.generalMessages, general);
        // On failure, the page stays open with no overlay left.
        QCOMPARE(Navigator::instance().paths(), QStringList{"/signin"});
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
    }

    void noSecretInAnyOutput()
    {
        f.svc->createAccount("anna@example.de", "Geheim#2024");
        // MessageCapture collects the debug and warning output written while both flows run.
        MessageCapture capture;
        {
            // Each view model is destroyed before the next one opens.
            auto vm = open();
            toPasswordStep(*vm, "anna@example.de", "Geheim#2024");
            runTask(vm->signinEmailPassword());
        }
        {
            auto vm = open();
            // A second flow on an unknown address signs up with another password.
            toPasswordStep(*vm, "new@example.de", "Neu.pass1234");
            runTask(vm->signupEmailPassword());
        }
        // Neither password nor either stored token may appear anywhere in the captured text.
        const QStringList secrets{"Geheim#2024", "Neu.pass1234", f.stored("ov_access_token"), f.stored("ov_refresh_token")};
        // The stored refresh token is checked to be set, confirming that the flows did store
        // tokens to search for.
        QVERIFY(!f.stored("ov_refresh_token").isEmpty());
        const QString output = capture.debugLines().join('\n') + capture.warnings().join('\n');
        // QVERIFY2 names the secret that was found in the output.
        for (const QString &secret : secrets)
            QVERIFY2(!output.contains(secret), qPrintable(secret));
    }
};

QTEST_MAIN(TstSignin)
#include "tst_signin.moc"
