// The e-mail and password rules, and the two-step input holder with its field controllers.
#include "common/widgets/inputs/email_pass_input_bloc.h"
#include "support/doubles/manual_frame_scheduler.h"
#include "common/widgets/inputs/input_rules.h"
#include "platform/email_syntax.h"
#include "platform/frame_scheduler.h"
#include "routers/navigator.h"
#include "app/routes.h"
#include "support/doubles/page_stack_reset.h"

#include <QSignalSpy>
#include <QtTest>

// The rule tables call InputRules directly; the remaining tests drive EmailPassInputBloc through
// its field controllers, with a manual frame scheduler installed for each test.
class TstInputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Deferred end-of-frame work then runs only when a test calls runFrame().
        FrameScheduler::install(std::make_shared<ManualFrameScheduler>());
    }
    // Installing nullptr replaces this test's scheduler before the next init.
    void cleanup() { FrameScheduler::install(nullptr); }

    void passwordRule_data()
    {
        // Accepted passwords are 8 to 16 UTF-16 units of ASCII letters, digits and signs such as
        // those in the "every sign" row; a blank, '!', '$', an umlaut or a Chinese character makes
        // an otherwise good password fail.
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("valid");
        QTest::newRow("7 units") << "abcdefg" << false;
        QTest::newRow("8 units") << "abcdefgh" << true;
        QTest::newRow("16 units") << "abcdefgh12345678" << true;
        QTest::newRow("17 units") << "abcdefgh123456789" << false;
        QTest::newRow("eight capitals") << "ABCDEFGH" << true;
        QTest::newRow("every sign") << "a@._-+,#" << true;
        QTest::newRow("blank") << "abcd efgh" << false;
        QTest::newRow("exclamation") << "abcdefgh!" << false;
        QTest::newRow("dollar") << "abcdefgh$" << false;
        QTest::newRow("umlaut") << "abcdefgä" << false;
        // At 18 units, this one is refused both for its length and for the umlaut.
        QTest::newRow("long with umlaut") << "abcdefghijklmnopqä" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("chinese") << "密码密码密码密码" << false;
        // Length counts UTF-16 units: eight astral characters are 16 units, all refused anyway.
        QTest::newRow("surrogates") << QString::fromUtf8("😀😀😀😀") << false;
    }
    void passwordRule()
    {
        QFETCH(QString, password);
        QFETCH(bool, valid);
        QCOMPARE(InputRules::isPasswordValid(password), valid);
    }

    void emailRule_data()
    {
        // Accepted forms include atext signs, quoted local parts even with an '@', Chinese local
        // parts and domains, and bracketed IPv4 or tagged IPv6 literals. Refused are a domain
        // without a dot, a numeric last label, labels that are empty or start with a hyphen, stray
        // dots and blanks, an underscore in the domain, and a Latin-1 letter.
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "anna@example.de" << true;
        QTest::newRow("capitals") << "Anna.Berg@Example.DE" << true;
        QTest::newRow("plus and subdomain") << "a+tag@mail.example.co.uk" << true;
        QTest::newRow("atext signs") << "o'neil!#$%&*/=?^_`{|}~-@example.org" << true;
        QTest::newRow("chinese local part") << "用户@example.cn" << true;
        QTest::newRow("chinese domain") << "user@例子.中国" << true;
        QTest::newRow("quoted local part") << "\"john doe\"@example.com" << true;
        QTest::newRow("quoted with at") << "\"a@b\"@example.com" << true;
        QTest::newRow("ipv4 literal") << "user@[192.168.0.1]" << true;
        QTest::newRow("ipv6 literal") << "user@[IPv6:2001:db8::1]" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no at") << "anna.example.de" << false;
        QTest::newRow("empty local") << "@example.de" << false;
        QTest::newRow("empty domain") << "anna@" << false;
        QTest::newRow("top-level name alone") << "anna@localhost" << false;
        QTest::newRow("two ats") << "an@na@example.de" << false;
        QTest::newRow("leading dot") << ".anna@example.de" << false;
        QTest::newRow("double dot") << "an..na@example.de" << false;
        QTest::newRow("trailing dot in domain") << "anna@example.de." << false;
        QTest::newRow("empty label") << "anna@example..de" << false;
        QTest::newRow("hyphen at label start") << "anna@-example.de" << false;
        QTest::newRow("blank") << "an na@example.de" << false;
        QTest::newRow("leading blank") << " anna@example.de" << false;
        QTest::newRow("trailing blank") << "anna@example.de " << false;
        QTest::newRow("latin-1 letter") << "jos\u00e9@example.de" << false;
        QTest::newRow("underscore in domain") << "anna@ex_ample.de" << false;
        QTest::newRow("numeric top level") << "anna@example.123" << false;
        QTest::newRow("bad ipv4 literal") << "anna@[300.1.1.1]" << false;
        // The two length rows use 65 units for a local part and 64 for one domain label.
        QTest::newRow("local part too long") << QString(65, u'a') + "@example.de" << false;
        QTest::newRow("label too long") << "a@" + QString(64, u'b') + ".de" << false;
        QTest::newRow("unclosed quote") << "\"anna@example.de" << false;
    }
    void emailRule()
    {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(InputRules::isEmailValid(email), valid);
    }

    void syntaxSettingsMatter()
    {
        // With default settings, EmailSyntax accepts a domain with no top-level label and refuses
        // non-ASCII, whereas InputRules, per the rows above, does the opposite for both; each
        // setting flips one answer.
        QVERIFY(EmailSyntax::isValid("anna@localhost"));
        QVERIFY(!EmailSyntax::isValid("anna@localhost", {.requireTopLevelDomain = true}));
        QVERIFY(!EmailSyntax::isValid("用户@example.cn"));
        QVERIFY(EmailSyntax::isValid("用户@example.cn", {.allowInternational = true}));
    }

    void everyUpdateIsPublishedAndFieldsFollowTheState()
    {
        EmailPassInputBloc bloc;
        int published = 0;
        // Counts every stateChanged emission, whether or not the state differs.
        connect(&bloc, &StateHolderBase::stateChanged, this, [&] { ++published; });

        bloc.emailTextFieldController()->edited("Anna@Example.de ");
        // The state keeps the trailing blank as typed, so the address is invalid and the hint
        // shows.
        QCOMPARE(bloc.state().email, QStringLiteral("Anna@Example.de "));
        QVERIFY(!bloc.isEmailValid());
        QVERIFY(bloc.showEmailHint());
        bloc.emailTextFieldController()->edited("Anna@Example.de");
        QVERIFY(bloc.isEmailValid());
        QVERIFY(!bloc.showEmailHint());
        // The same values again are still a publication.
        bloc.switchToEmailView();
        bloc.switchToEmailView();
        // Two edits and two switches give four publications, counting the repeated switch.
        QCOMPARE(published, 4);

        bloc.switchToPasswordView();
        QVERIFY(bloc.showPasswordField());
        QVERIFY(!bloc.showEmailHint());
        bloc.passwordTextFieldController()->edited("short");
        // A five-unit password is under the minimum of eight, so the password hint shows until
        // clearPassword empties both state and field.
        QVERIFY(bloc.showPasswordHint());
        bloc.clearPassword();
        QCOMPARE(bloc.state().password, QString());
        QCOMPARE(bloc.passwordTextFieldController()->text(), QString());
        QVERIFY(!bloc.showPasswordHint());
        // Clearing the password leaves the address alone.
        QCOMPARE(bloc.state().email, QStringLiteral("Anna@Example.de"));

        bloc.close();
        bloc.emailTextFieldController()->edited("x");
        // The five calls since the last count add three publications, and the count ends at 7 even
        // after an edit made following close().
        QCOMPARE(published, 7);
    }

    void clearIconEmptiesAtTheEndOfTheFrame()
    {
        EmailPassInputBloc bloc;
        bloc.emailTextFieldController()->edited("not valid");
        QVERIFY(bloc.showEmailHint());
        // clear() only asks for emptying: the state keeps the old text until the frame ends.
        bloc.emailTextFieldController()->clear();
        QCOMPARE(bloc.state().email, QStringLiteral("not valid"));
        FrameScheduler::instance().runFrame();
        // After the frame, both state and field are empty, and an empty address shows no hint even
        // though it is not valid.
        QCOMPARE(bloc.state().email, QString());
        QCOMPARE(bloc.emailTextFieldController()->text(), QString());
        QVERIFY(!bloc.showEmailHint());
        QVERIFY(!bloc.isEmailValid());
    }

    void goEditEmailRunsItsStepsInOrder()
    {
        EmailPassInputBloc bloc;
        bloc.emailTextFieldController()->edited("anna@example.de");
        bloc.switchToPasswordView();
        bloc.passwordTextFieldController()->edited("secret123");

        QStringList events;
        // Records each publication with its status and whether the password is still set, then the
        // focus and selection requests, all in one list so their order can be compared.
        connect(&bloc, &StateHolderBase::stateChanged, this, [&] {
            const EmailPassInputState &s = bloc.state();
            events << QStringLiteral("state %1 %2").arg(toString(s.status), s.password.isEmpty() ? "empty" : "set");
        });
        connect(bloc.emailTextFieldController(), &TextFieldController::focusRequested, this, [&] { events << "focus email"; });
        connect(bloc.emailTextFieldController(), &TextFieldController::selectionRequested, this,
                [&](int start, int end) { events << QStringLiteral("select %1-%2").arg(start).arg(end); });

        bloc.goEditEmail();

        // goEditEmail publishes the e-mail view first with the password still set, then again with
        // it emptied, then focuses the field and selects the whole 15-unit address.
        QCOMPARE(events, (QStringList{"state InputState.showEmailInput set", "state InputState.showEmailInput empty",
                                      "focus email", "select 0-15"}));
        QCOMPARE(bloc.passwordTextFieldController()->text(), QString());
        QCOMPARE(bloc.emailTextFieldController()->selectionStart(), 0);
        QCOMPARE(bloc.emailTextFieldController()->selectionEnd(), 15);
    }

    void selectingAnEmptyAddress()
    {
        EmailPassInputBloc bloc;
        QSignalSpy spy(bloc.emailTextFieldController(), &TextFieldController::selectionRequested);
        bloc.selectEmailFullText();
        QCOMPARE(spy.size(), 1);
        // With an empty address, the selection request is 0 to 0.
        QCOMPARE(spy.at(0), (QVariantList{0, 0}));
    }

    void forgotPasswordOnlyInThePasswordStepWhenAsked()
    {
        // Routes are set up and the stack is reduced to its first page, so a depth of 1 at the end
        // shows nothing was pushed.
        Routes::initRoutes();
        popToFirstPage();
        EmailPassInputBloc bloc;
        bloc.emailTextFieldController()->edited("Anna@Example.de");
        bloc.setShowForgotPassword(true);
        // The button needs both setShowForgotPassword(true) and the password view; either one
        // alone hides it.
        QVERIFY(!bloc.showForgotPasswordButton());
        bloc.switchToPasswordView();
        QVERIFY(bloc.showForgotPasswordButton());
        bloc.setShowForgotPassword(false);
        QVERIFY(!bloc.showForgotPasswordButton());

        // The block only asks: the page that owns it opens the forgot-password page.
        QSignalSpy asked(&bloc, &EmailPassInputBloc::forgotPasswordAsked);
        bloc.forgotPassword();
        QCOMPARE(asked.size(), 1);
        // The signal carries the address as typed, with its capitals.
        QCOMPARE(asked[0][0].toString(), QStringLiteral("Anna@Example.de"));
        QCOMPARE(Navigator::instance().depth(), 1);
    }

    void passwordFieldOffersNoCopyOrCut()
    {
        EmailPassInputBloc bloc;
        QCOMPARE(bloc.emailTextFieldController()->menuActions(), (QStringList{"copy", "cut", "paste", "selectAll"}));
        // The password field offers only paste and select-all.
        QCOMPARE(bloc.passwordTextFieldController()->menuActions(), (QStringList{"paste", "selectAll"}));
    }
};

QTEST_MAIN(TstInputs)
#include "tst_inputs.moc"
