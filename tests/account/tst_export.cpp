// The export request page against the stand-in service.
#include "account_fixture.h"

#include "features/user/wordbooks/export/export_wordbook_page_state.h"
#include "i18n/s.h"

using namespace testsupport;

// Each test slot runs between init and cleanup, which set up and tear down the shared
// AccountFixture, so service records, navigator stack and toasts start empty for every test and,
// in the data-driven test, for every row.
class TstExport : public QObject
{
    Q_OBJECT
    AccountFixture f;

    // Seeds a wordbook for the given user in the fixture's service and builds a matching local
    // Wordbook from JSON that carries the returned id, so wordbook.id() is the id the export
    // request is later expected to send.
    Wordbook wordbookOf(const QString &userId)
    {
        const QString id = f.svc->seedWordbook(userId, QStringLiteral("Reise"), {});
        boost::json::object json{{"_id", id.toStdString()}, {"name", "Reise"},
                                 {"createdAt", "2026-12-01T10:00:00.000"}, {"updatedAt", "2026-12-01T10:00:00.000"},
                                 {"wordMap", boost::json::object()}};
        return Wordbook::fromJson(json);
    }

    // Appends a variant suffix to the localised generic error; the tests expect "(1)" for a reply
    // with an unexpected result and "(2)" for error codes and lost network.
    static QString wrong(const char *suffix) { return S::current().something_went_wrong_please_try_again() + suffix; }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void opensWithTheUsersAddress()
    {
        // With nobody signed in, the address field starts empty, which shows no hint and keeps the
        // button disabled.
        ExportWordbookPageState anonymous;
        QCOMPARE(anonymous.emailController()->text(), QString());
        QVERIFY(!anonymous.showEmailHint());
        QVERIFY(!anonymous.buttonEnabled());

        f.signInAs("anna@example.de", "secret123");
        ExportWordbookPageState state;
        QCOMPARE(state.emailController()->text(), QStringLiteral("anna@example.de"));
        QVERIFY(state.canSubmit());
        QVERIFY(state.buttonEnabled());
        // A partial address shows the hint and blocks submission; clearing the field hides the
        // hint, but submission stays blocked.
        state.emailController()->edited("anna@");
        QVERIFY(state.showEmailHint());
        QVERIFY(!state.canSubmit());
        state.emailController()->edited("");
        QVERIFY(!state.showEmailHint());
        QVERIFY(!state.canSubmit());
    }

    void queuedGoesBackWithTheToast()
    {
        f.signInAs("anna@example.de", "secret123");
        const Wordbook wordbook = wordbookOf(*AccountFixture::me().id());
        // Two pages are pushed so that success can pop the export page and leave the wordbook page
        // on top.
        NavigatorUtils::push("/user/wordbooks/wordbook", QVariant::fromValue(wordbook));
        NavigatorUtils::push("/user/wordbook/export", QVariant::fromValue(wordbook));
        ExportWordbookPageState state;
        state.setWordbook(wordbook);
        state.emailController()->edited("Anna@Example.de");
        // The first press starts the request and disables the button; the second press lands while
        // it runs and must send nothing, which the request count of one below confirms.
        state.press();
        QVERIFY(!state.buttonEnabled());
        state.press();
        QTRY_VERIFY(state.buttonEnabled());
        QCOMPARE(f.svc->requestsFor("user.exportWordbook").size(), 1);
        QCOMPARE(Navigator::instance().paths(), QStringList{"/user/wordbooks/wordbook"});
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{S::current().export_succeeded_check_email(), 4000}}));
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        const auto params = f.lastParams("user.exportWordbook");
        // The address goes out with its capitals as typed.
        QCOMPARE(AccountFixture::text(params, "email"), QStringLiteral("Anna@Example.de"));
        QCOMPARE(AccountFixture::text(params, "wordbookId"), wordbook.id());
    }

    // A default Fault scripts nothing, so the first two rows get their answers from the accounts
    // the test creates: an unknown address and a suspended one.
    void otherOutcomesStayOpen_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<standin::Fault>("fault");
        QTest::addColumn<QString>("toast");
        const standin::Fault none;
        QTest::newRow("no account") << "nobody@example.de" << none << S::current().user_not_exists_please_try_again();
        QTest::newRow("suspended") << "other@example.de" << none << S::current().account_suspended_please_contact_support();
        QTest::newRow("other code") << "anna@example.de" << standin::Fault::error("WORDBOOK_NOT_FOUND") << wrong("(2)");
        QTest::newRow("no network") << "anna@example.de" << AccountFixture::noNetwork() << wrong("(2)");
        QTest::newRow("other result") << "anna@example.de" << standin::Fault::reply(boost::json::object{{"result", "LATER"}})
                                      << wrong("(1)");
    }
    void otherOutcomesStayOpen()
    {
        QFETCH(QString, email);
        QFETCH(standin::Fault, fault);
        QFETCH(QString, toast);
        f.signInAs("anna@example.de", "secret123");
        f.svc->createAccount("other@example.de", "secret123");
        f.svc->setSuspended("other@example.de", true);
        const Wordbook wordbook = wordbookOf(*AccountFixture::me().id());
        NavigatorUtils::push("/user/wordbook/export", QVariant::fromValue(wordbook));
        // Only a fault that sets an error code, a drop or reply data is scripted; otherwise the
        // service answers from its own account state.
        if (!fault.errorCode.isEmpty() || fault.drop || fault.data)
            f.svc->script("user.exportWordbook", fault);
        ExportWordbookPageState state;
        state.setWordbook(wordbook);
        state.emailController()->edited(email);
        // runTask drives sendEmail to its end directly, without press, so the outcome is checked
        // once the task has finished.
        runTask(state.sendEmail());
        QCOMPARE(AccountFixture::toasts(), (QList<Toast>{{toast, 4000}}));
        QCOMPARE(ToastLayer::instance().loadingCount(), 0);
        // For every outcome here, the page stays open, the button is enabled again and the typed
        // address is kept.
        QCOMPARE(Navigator::instance().paths(), QStringList{"/user/wordbook/export"});
        QVERIFY(state.buttonEnabled());
        QCOMPARE(state.emailController()->text(), email);
    }
};

QTEST_MAIN(TstExport)
#include "tst_export.moc"
