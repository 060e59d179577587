// Every way the signed-in user changes reaches the application-wide wordbook holders as the
// composition root wires them: the previous user's list and marks go, the new user's list loads.
#include "services/support/run_task.h"
#include "support/doubles/manual_frame_scheduler.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/page_stack_reset.h"
#include "support/doubles/service_core.h"

#include "app/app_root.h"
#include "app/my_app.h"
#include "common/overlay/toast_layer.h"
#include "features/user/me_menu/page/me_menu_view_model.h"
#include "features/user/wordbooks/bloc/word_in_wordbook_cubit.h"
#include "features/user/wordbooks/bloc/wordbooks_cubit.h"
#include "platform/app_paths.h"
#include "platform/frame_scheduler.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/user_repository.h"
#include "app/routes.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/ov_service.h"

#include "standin_service.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace testsupport;
namespace json = boost::json;

// Lets a data row carry a callable that returns a coroutine task, one for each way of leaving the
// account.
Q_DECLARE_METATYPE(std::function<QCoro::Task<void>()>)

namespace {

// One password serves every account that newAccount creates.
const QString kPassword = QStringLiteral("secret-123");
// Id of the entry that is seeded into each account's Privat wordbook and then looked up by the
// word-in-wordbook holders.
const QString kEntry = QStringLiteral("de0001");

WordPtr entry()
{
    // A minimal entry with an empty pl array; its id must equal kEntry so that the marks holder
    // matches the seeded wordbook item.
    return Word::fromJSON(json::object{{"w", "gehen"}, {"_id", kEntry.toStdString()}, {"pl", json::array{}}});
}

QStringList names(const QList<Wordbook> &wordbooks)
{
    QStringList out;
    // A wordbook with no name shows as <default>, so unnamed lists still compare by position and
    // count.
    for (const Wordbook &w : wordbooks)
        out << w.name().value_or(QStringLiteral("<default>"));
    return out;
}

} // namespace

class TstUserChange : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<standin::StandinService> m_svc;
    int m_accounts = 0;

    static UserRepository &users() { return AppRoot::instance().users(); }
    static WordbooksCubit &list() { return *AppRoot::instance().app().wordbooksCubit(); }
    // nullopt when no user record is held, so a comparison of ids also catches the user vanishing.
    static std::optional<QString> userId() { return users().me() ? users().me()->id() : std::nullopt; }

    // The wordbooks the service holds for the session now.
    static QStringList serviceNames()
    {
        QList<Wordbook> wordbooks;
        // Asks the service directly for the word map, bypassing the list holder, so the comparison
        // is against a source independent of it.
        runTask(OVService::callFunction(QStringLiteral("user.wordbook.fetchWordbooks"), json::object{{"withWordMap", true}},
                                        [&wordbooks](const json::value &data) { wordbooks = Wordbook::listFromReply(data); }));
        return names(wordbooks);
    }

    // The list holder shows the session's own wordbooks, loaded by nobody but the root.
    void listIsTheSessions()
    {
        // Waits until the holder's load succeeds, then compares its names, in order, with the
        // service's.
        QTRY_COMPARE(list().state().status, NetworkStatus::succeeded);
        QCOMPARE(names(list().state().wordbooks()), serviceNames());
    }

    // A start with no stored login: an anonymous user.
    void startAnonymously()
    {
        // A fresh, empty secret store means there is no stored login, so signIn makes an anonymous
        // user.
        installServiceCore(std::make_shared<MemorySecretStore>());
        runTask(users().signIn());
        QVERIFY(users().me());
        listIsTheSessions();
    }

    // An account whose wordbook "Privat" holds the entry.
    QString newAccount()
    {
        const QString email = QStringLiteral("a%1@example.de").arg(++m_accounts);
        const QString id = m_svc->createAccount(email, kPassword);
        m_svc->seedWordbook(id, QStringLiteral("Privat"), {{kEntry, QDateTime::currentMSecsSinceEpoch()}});
        return email;
    }

    static void signInAs(const QString &email)
    {
        bool ok = false;
        // ok is set only by the success callback and the failure callback ignores its message, so
        // a failed sign-in shows up only at the QVERIFY below.
        runTask(OVCore::instance().auth()->signinEmailPassword(email, kPassword, [&ok](const json::value &) { ok = true; },
                                                               [](const QString &) {}));
        QVERIFY(ok);
        runTask(users().fetchSelf());
    }

    // Signed in to an account with "Privat" shown, the entry marked on a word page.
    void signInWithAMark(std::unique_ptr<WordInWordbookCubit> &marks)
    {
        startAnonymously();
        signInAs(newAccount());
        // The list reloads asynchronously after the user changes, so the test polls for Privat
        // rather than checking once.
        QTRY_VERIFY(names(list().state().wordbooks()).contains(QStringLiteral("Privat")));
        // Built on the shared list holder, so its marks follow that list's changes.
        marks = std::make_unique<WordInWordbookCubit>(entry(), &list());
        QVERIFY(marks->state().anyWordbookContainsWord());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Points QStandardPaths at test locations, so the run leaves the real user directories
        // untouched.
        QStandardPaths::setTestModeEnabled(true);
        AppPaths::install(std::make_unique<AppPaths>(m_dir.path()));
        Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini"))));
        m_svc = std::make_unique<standin::StandinService>();
        // Port 0 lets the system choose a free port, and the service's resulting URL becomes the
        // API base.
        QVERIFY(m_svc->listen(0));
        QVERIFY(Settings::instance().setApiBaseUrl(QUrl(m_svc->url())));
        FrameScheduler::install(std::make_shared<ManualFrameScheduler>());
        Routes::initRoutes();
    }

    void init()
    {
        // Drops the previous test's scripted faults, open popups and pushed pages, so none of them
        // leak into this test.
        m_svc->clearScripts();
        ToastLayer::instance().closeAll();
        popToFirstPage();
    }

    void cleanupTestCase()
    {
        // Removes the process-wide objects installed in initTestCase.
        FrameScheduler::install(nullptr);
        AppPaths::install(nullptr);
        Preferences::install(nullptr);
    }

    // The first start, and the anonymous sign-in that follows a failed start (the next attempt
    // then fetches the record), after an account was used on the device.
    void startUpLoadsTheNewUsersList_data()
    {
        QTest::addColumn<bool>("failedFirst");
        QTest::newRow("anonymous start") << false;
        QTest::newRow("anonymous fallback") << true;
    }
    void startUpLoadsTheNewUsersList()
    {
        QFETCH(bool, failedFirst);
        std::unique_ptr<WordInWordbookCubit> marks;
        signInWithAMark(marks);
        QVERIFY(marks && !QTest::currentTestFailed());
        // A new, empty secret store drops the account's stored login, as on a device where that
        // account was used before.
        installServiceCore(std::make_shared<MemorySecretStore>());
        if (failedFirst)
            m_svc->script(QStringLiteral("user.selfWithoutWordbookMap"), standin::Fault::error(QStringLiteral("INTERNAL")));
        runTask(users().signIn());
        if (failedFirst) {
            QVERIFY(!users().me());
            QVERIFY(list().state().wordbooks().isEmpty());
            runTask(users().signIn());
        }
        // Both paths end with a user that exists but is not signed in.
        QVERIFY(users().me() && !users().me()->isSignedIn());
        listIsTheSessions();
        QVERIFY(!names(list().state().wordbooks()).contains(QStringLiteral("Privat")));
        // The mark made under the account must clear, which shows the marks holder followed the
        // change of user.
        QVERIFY(!marks->state().anyWordbookContainsWord());
    }

    void signInLoadsTheAccountsList()
    {
        startAnonymously();
        // Built before the sign-in, so its later true result shows that marks update when the user
        // changes.
        WordInWordbookCubit marks(entry(), &list());
        QVERIFY(!marks.state().anyWordbookContainsWord());
        signInAs(newAccount());
        QTRY_VERIFY(names(list().state().wordbooks()).contains(QStringLiteral("Privat")));
        listIsTheSessions();
        QVERIFY(marks.state().anyWordbookContainsWord());
    }

    // A sign-up keeps the anonymous user's wordbooks with the new account.
    void signUpShowsTheAccountsList()
    {
        startAnonymously();
        // Made while anonymous; finding it after the sign-up shows the anonymous user's wordbooks
        // stayed with the new account.
        list().createWordbook(QStringLiteral("Reise"));
        QTRY_VERIFY(names(list().state().wordbooks()).contains(QStringLiteral("Reise")));
        bool ok = false;
        runTask(OVCore::instance().auth()->signupEmailPassword(QStringLiteral("neu@example.de"), kPassword,
                                                               [&ok](const json::value &) { ok = true; }, [](const QString &) {}));
        QVERIFY(ok);
        runTask(users().fetchSelf());
        QVERIFY(users().me()->isSignedIn());
        listIsTheSessions();
        QVERIFY(names(list().state().wordbooks()).contains(QStringLiteral("Reise")));
    }

    // Sign-out and account deletion as the me menu runs them.
    void leavingTheAccountDropsItsList_data()
    {
        QTest::addColumn<std::function<QCoro::Task<void>()>>("leave");
        // Both functions convert to a plain callable with no object, so each row calls them
        // without a view model instance.
        QTest::newRow("sign-out") << std::function<QCoro::Task<void>()>(&MeMenuViewModel::signOut);
        QTest::newRow("account deletion") << std::function<QCoro::Task<void>()>(&MeMenuViewModel::deleteAccount);
    }
    void leavingTheAccountDropsItsList()
    {
        QFETCH(std::function<QCoro::Task<void>()>, leave);
        std::unique_ptr<WordInWordbookCubit> marks;
        signInWithAMark(marks);
        QVERIFY(marks && !QTest::currentTestFailed());
        const std::optional<QString> account = userId();
        runTask(leave());
        // The id must change, not only the sign-in flag, so the user that follows is a different
        // one.
        QVERIFY(userId() != account);
        QVERIFY(!users().me()->isSignedIn());
        listIsTheSessions();
        QVERIFY(!names(list().state().wordbooks()).contains(QStringLiteral("Privat")));
        QVERIFY(!marks->state().anyWordbookContainsWord());
    }

    // The session ends by itself (its refresh refused): the anonymous user that follows sees
    // nothing of the account.
    void forcedSignOutDropsTheAccountsList()
    {
        std::unique_ptr<WordInWordbookCubit> marks;
        signInWithAMark(marks);
        QVERIFY(marks && !QTest::currentTestFailed());
        const std::optional<QString> account = userId();
        // With the access tokens revoked the next call needs a refresh, and the scripted refusal
        // of that refresh ends the session.
        m_svc->revokeAccessTokens();
        m_svc->script(QStringLiteral("auth.refreshToken"), standin::Fault::error(QStringLiteral("REFRESH_TOKEN_INVALID")));
        runTask(users().fetchSelf());
        // The user change completes after fetchSelf has returned, so the test polls for it.
        QTRY_VERIFY(userId() != account);
        listIsTheSessions();
        QVERIFY(!names(list().state().wordbooks()).contains(QStringLiteral("Privat")));
        QVERIFY(!marks->state().anyWordbookContainsWord());
    }

    // The same when the new user's record cannot be fetched after it: the account's record goes
    // with its session, also from the preferences.
    void forcedSignOutWithoutAFetchKeepsNothingOfTheAccount()
    {
        std::unique_ptr<WordInWordbookCubit> marks;
        signInWithAMark(marks);
        QVERIFY(marks && !QTest::currentTestFailed());
        // First a token-invalid reply, then a scripted HTTP 500 fault and a refused refresh, so
        // the user that follows the session cannot fetch its own record.
        m_svc->script(QStringLiteral("user.selfWithoutWordbookMap"), standin::Fault::tokenInvalid(1));
        standin::Fault down;
        down.http500 = true;
        down.times = -1;
        m_svc->script(QStringLiteral("user.selfWithoutWordbookMap"), down);
        m_svc->script(QStringLiteral("auth.refreshToken"), standin::Fault::error(QStringLiteral("REFRESH_TOKEN_INVALID")));
        runTask(users().fetchSelf());
        // No user remains at all, unlike forcedSignOutDropsTheAccountsList, where an anonymous
        // user follows.
        QTRY_VERIFY(!users().me());
        // The account's cached record must be removed from the preferences, not just from memory.
        QVERIFY(!Preferences::instance().contains(QStringLiteral("CACHED_SELF_KEY")));
        QVERIFY(!names(list().state().wordbooks()).contains(QStringLiteral("Privat")));
        QVERIFY(!marks->state().anyWordbookContainsWord());
    }
};

QTEST_MAIN(TstUserChange)
#include "tst_user_change.moc"
