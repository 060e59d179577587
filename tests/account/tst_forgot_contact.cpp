// The forgot-password and contact pages against the stand-in service.
#include "account_fixture.h"
#include "support/doubles/manual_frame_scheduler.h"

#include "features/user/contact/page/contact_page_view_model.h"
#include "features/user/forgot_pass/page/forgot_pass_view_model.h"
#include "i18n/s.h"

using namespace testsupport;

// Forgot-password tests build ForgotPassViewModel directly from an optional address; contact tests
// use ContactPageViewModel, whose text controller is reached through the class and outlives each
// instance.
class TstForgotContact : public QObject
{
    Q_OBJECT
    AccountFixture f;

    // Same suffix helper: "(1)" or "(2)" appended to the localised generic error.
    static QString wrong(const char *suffix) { return S::current().something_went_wrong_please_try_again() + suffix; }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        // The contact text survives the view model, so it is emptied here to keep one test's text
        // from reaching the next.
        ContactPageViewModel::textEditingController()->setText(QString());
        f.tearDown();
    }

    void forgotPassOpensFromItsArgument_data()
    {
        // Both a missing and an empty argument give an empty field with no hint and no sending;
        // only a non-empty invalid address shows the hint.
        QTest::addColumn<std::optional<QString>>("email");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("valid") << std::optional<QString>("anna@example.de") << false << true;
        QTest::newRow("none") << std::optional<QString>() << false << false;
        QTest::newRow("empty") << std::optional<QString>("") << false << false;
        QTest::newRow("not valid") << std::optional<QString>("anna@example") << true << false;
    }
    void forgotPassOpensFromItsArgument()
    {
        QFETCH(std::optional<QString>, email);
        QFETCH(bool, hint);
        QFETCH(bool, enabled);
        ForgotPassViewModel vm(email);
        // value_or maps a missing argument to an empty field text.
        QCOMPARE(vm.emailController()->text(), email.value_or(QString()));
        QCOMPARE(vm.showEmailHint(), hint);
        QCOMPARE(vm.canSend(), enabled);
        QCOMPARE(vm.buttonEnabled(), enabled);
        // The hint text is the same fixed string in every row.
        QCOMPARE(vm.hintText(), S::current().we_will_send_password_reset_email_to_registered_email());
    }

    void forgotPassClearingHidesTheHint()
    {
        // With the manual scheduler, work deferred to the end of the frame runs only at
        // runFrame(), which is when the cleared text reaches the hint.
        FrameScheduler::install(std::make_shared<ManualFrameScheduler>());
        ForgotPassViewModel vm(QStringLiteral("anna@"));
        QVERIFY(vm.showEmailHint());
        vm.emailController()->clear();
        FrameScheduler::instance().runFrame();
        QVERIFY(!vm.showEmailHint());
        QVERIFY(!vm.canSend());
        vm.emailController()->edited("anna@example.de");
        QVERIFY(vm.canSend());
        // Emptying the field by typing hides the hint at once, without running a frame.
        vm.emailController()->edited("");
        QVERIFY(!vm.showEmailHint());
        QVERIFY(!vm.canSend());
    }

    void forgotPassSendsAsTypedWithoutToken()
    {
        f.svc->createAccount("anna@example.de", "secret123");
        NavigatorUtils::push("/forgot_pass", QStringLiteral("Anna@Example.de"));
        ForgotPassViewModel vm(QStringLiteral("Anna@Example.de"));
        // The first press shows one loading overlay and disables the button; the second press,
        // made during the request, is ignored.
        vm.press();
        QVERIFY(!vm.buttonEnabled());
        QCOMPARE(ToastLayer::instance().loadingCount(), 1);
        vm.press();
        QTRY_VERIFY(vm.buttonEnabled());
        QCOMPARE(f.svc->requestsFor("auth.forgotPass").size(), 1);
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().email_sent(), 4000}}));
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        const auto request = f.svc->requestsFor("auth.forgotPass").last();
        QCOMPARE(AccountFixture::text(request.params(), "email"), QStringLiteral("Anna@Example.de"));
        // No authorization header: the request goes out without the access token.
        QVERIFY(!request.header("authorization"));
        // The page stays and can send again.
        QCOMPARE(Navigator::instance().paths(), QStringList{"/forgot_pass"});
        // A direct second send goes through, giving two requests and two mails in the outbox.
        runTask(vm.sendEmail());
        QCOMPARE(f.svc->requestsFor("auth.forgotPass").size(), 2);
        QCOMPARE(f.svc->outbox().size(), 2);
    }

    // The general column lists what the fixture records as general messages; only lost network and
    // a reply with neither data nor code add "network". A reply that is not an object is treated
    // like an unexpected result and gets "(1)".
    void forgotPassOutcomes_data()
    {
        QTest::addColumn<standin::Fault>("fault");
        QTest::addColumn<bool>("suspended");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("general");
        const standin::Fault none;
        QTest::newRow("no account") << none << false << "nobody@example.de" << S::current().user_not_exists_please_try_again() << QStringList();
        QTest::newRow("suspended") << none << true << "anna@example.de" << S::current().account_suspended_please_contact_support() << QStringList();
        QTest::newRow("other code") << standin::Fault::error("INVALID_PARAMS") << false << "anna@example.de" << wrong("(2)") << QStringList();
        QTest::newRow("no network") << AccountFixture::noNetwork() << false << "anna@example.de" << wrong("(2)") << QStringList{"network"};
        standin::Fault broken;
        broken.noDataNoCode = true;
        QTest::newRow("neither data nor code") << broken << false << "anna@example.de" << wrong("(2)") << QStringList{"network"};
        QTest::newRow("unexpected result") << standin::Fault::reply(boost::json::object{{"result", "LATER"}}) << false
                                           << "anna@example.de" << wrong("(1)") << QStringList();
        QTest::newRow("reply not an object") << standin::Fault::reply(boost::json::value(7)) << false
                                             << "anna@example.de" << wrong("(1)") << QStringList();
    }
    void forgotPassOutcomes()
    {
        QFETCH(standin::Fault, fault);
        QFETCH(bool, suspended);
        QFETCH(QString, email);
        QFETCH(QString, toast);
        QFETCH(QStringList, general);
        f.svc->createAccount("anna@example.de", "secret123");
        f.svc->setSuspended("anna@example.de", suspended);
        // Unlike the export test, the noDataNoCode flag also counts as something to script.
        if (!fault.errorCode.isEmpty() || fault.drop || fault.noDataNoCode || fault.data)
            f.svc->script("auth.forgotPass", fault);
        ForgotPassViewModel vm(email);
        runTask(vm.sendEmail());
        // After any failure, the button is enabled again and the typed address is kept.
        QVERIFY(vm.buttonEnabled());
        QCOMPARE(vm.emailController()->text(), email);
        QCOMPARE(f.generalMessages, general);
        // The network message, when there is one, comes last.
        QList<Toast> expected{{toast, 4000}};
        if (!general.isEmpty())
            expected.append({S::current().network_issue_please_check(), 4000});
        QCOMPARE(AccountFixture::toasts(), expected);
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
    }

    void contactEmptyTextOnlyDropsTheFocus()
    {
        // Submitting with no text sends no request and shows no overlay; the wait lets any queued
        // work run before the checks.
        ContactPageViewModel vm;
        vm.submit();
        QTest::qWait(20);
        QVERIFY(f.svc->requests().isEmpty());
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
    }

    void contactTextOutlivesThePageUntilQueued()
    {
        {
            ContactPageViewModel vm;
            // The view model leaves its scope, but the text it received stays in the shared
            // controller.
            vm.textEditingController()->edited("   ");
        }
        ContactPageViewModel again;
        QCOMPARE(again.textEditingController()->text(), QStringLiteral("   "));
        // The support address shown on the page is the one from Settings.
        QCOMPARE(again.supportEmail(), Settings::instance().supportEmail());

        // The stand-in refuses a blank message: the general message, the text kept.
        runTask(ContactPageViewModel::sendMessage());
        QCOMPARE(AccountFixture::text(f.lastParams("user.contact"), "text"), QStringLiteral("   "));
        QCOMPARE(f.generalMessages, QStringList{"network"});
        QCOMPARE(again.textEditingController()->text(), QStringLiteral("   "));
        // closeAll empties the toasts so the comparison below sees only the success toast.
        ToastLayer::instance().closeAll();

        again.textEditingController()->edited("Hallo, bitte antworten: anna@example.de");
        // submit sends in the background, hence QTRY_COMPARE; success empties the shared text, so
        // a view model made afterwards starts empty.
        again.submit();
        QTRY_COMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().email_sent(), 4000}}));
        QCOMPARE(again.textEditingController()->text(), QString());
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        // The outbox receives the body exactly as typed.
        QCOMPARE(f.svc->outbox().last().body, QStringLiteral("Hallo, bitte antworten: anna@example.de"));
        ContactPageViewModel later;
        QCOMPARE(later.textEditingController()->text(), QString());
    }

    void contactSubmitWhileSendingSendsOnce()
    {
        ContactPageViewModel vm;
        vm.textEditingController()->edited("Hallo");
        // The second press comes through the screen reader, which the overlay does not stop.
        vm.submit();
        vm.submit();
        QTRY_COMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().email_sent(), 4000}}));
        // Both presses end in one request; once it has finished, a new submit sends again.
        QCOMPARE(f.svc->requestsFor("user.contact").size(), 1);
        vm.textEditingController()->edited("Noch etwas");
        vm.submit();
        QTRY_COMPARE(f.svc->requestsFor("user.contact").size(), 2);
    }

    void contactOtherResultIsTheSecondVariant()
    {
        ContactPageViewModel vm;
        vm.textEditingController()->edited("Hallo");
        // Here an unexpected result gives the "(2)" variant, where export and forgot-password give
        // "(1)".
        f.svc->script("user.contact", standin::Fault::reply(boost::json::object{{"result", "LATER"}}));
        runTask(ContactPageViewModel::sendMessage());
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{wrong("(2)"), 4000}}));
        QCOMPARE(vm.textEditingController()->text(), QStringLiteral("Hallo"));
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
    }

    void contactFailureKeepsTheText()
    {
        ContactPageViewModel vm;
        vm.textEditingController()->edited("Hallo");
        f.svc->script("user.contact", AccountFixture::noNetwork());
        runTask(ContactPageViewModel::sendMessage());
        // Lost network on the contact page shows only the network toast, without the generic one
        // first, and keeps the text.
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().network_issue_please_check(), 4000}}));
        QCOMPARE(vm.textEditingController()->text(), QStringLiteral("Hallo"));
    }
};

QTEST_MAIN(TstForgotContact)
#include "tst_forgot_contact.moc"
