// The user repository against the stand-in service: start-up sign-in in its main situations, the
// cached record, lookups, sign-out and the forced sign-out.
#include "services/support/fake_service.h"
#include "support/doubles/manual_frame_scheduler.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/service_core.h"
#include "support/doubles/settable_time_source.h"
#include "services/support/run_task.h"
#include "services/support/silent_secret_store.h"

#include "common/overlay/toast_layer.h"
#include "i18n/s.h"
#include "models/word.h"
#include "platform/clock.h"
#include "platform/frame_scheduler.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/user_repository.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/ov_request.h"
#include "services/network/secret_store.h"
#include "standin_service.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QTemporaryDir>
#include <QtTest>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

// Imports the statically linked QML plugin, so the inline component in pagesReadTheRecord can
// import its module and reach UserRepository.
Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)

using namespace testsupport;
namespace json = boost::json;

namespace {

QString text(const json::value &v)
{
    // Non-string values give an empty text, so a missing field fails the comparison instead of
    // throwing.
    return v.is_string() ? QString::fromStdString(std::string(v.get_string())) : QString();
}

// Posts a word.lookup request through its own OVRequest. It has nothing to do with the user record
// and serves only to get some reply from the service.
QCoro::Task<void> lookup()
{
    json::object params;
    params["text"] = "haus";
    OVRequest request;
    co_await request.post(QStringLiteral("word.lookup"), std::move(params));
}

// Drops the connection without any reply; when scripted for "*", it cuts every action.
standin::Fault noNetwork()
{
    standin::Fault fault;
    fault.drop = true;
    fault.times = -1;
    return fault;
}

} // namespace

class TstUserRepository : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Counter for the preferences file name, so each test starts on a new prefs-N.ini under m_dir
    // and no cached record carries over.
    int m_store = 0;
    // Shared across restarts, so the stored login under ov_store survives a restart the way a
    // protected store survives the process.
    std::shared_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<standin::StandinService> m_svc;
    // Number of calls of the settings callback given to the repository since the last restart;
    // m_settingsAtCheck keeps the settings of the latest call.
    int m_cacheChecks = 0;
    json::object m_settingsAtCheck;
    // One entry per changed signal: the record's id, an empty text for a record without an id, or
    // none when there is no record.
    QStringList m_shownIds;

    // The repository of the current run.
    UserRepository *m_repo = nullptr;
    UserRepository &repo() { return *m_repo; }

    // Action names in the order the service received them; restart and clearRequests empty the
    // list.
    QStringList actions() const
    {
        QStringList out;
        for (const auto &r : m_svc->requests())
            out << r.action;
        return out;
    }

    // Empty until the repository writes its record to the preferences under kCachedSelfKey.
    std::optional<QString> cached() const { return Preferences::instance().getString(UserRepository::kCachedSelfKey); }

    static QString serialized(const Me &me) { return QString::fromStdString(json::serialize(me.toJson())); }

    // Text and duration of each toast on the screen, so the tests check both.
    QList<QPair<QString, int>> toasts() const
    {
        QList<QPair<QString, int>> out;
        for (const ToastInfo &t : ToastLayer::instance().toasts())
            out.append({t.text, t.durationMs});
        return out;
    }

    // The process ends and starts again: the protected store and the preferences stay, the
    // client and the repository start empty. The login service and the repository are wired as
    // the composition root wires them; those of the former run are left to pending replies.
    void restart()
    {
        // The new core gets the same m_secrets, so it finds the login the former core stored.
        OVCore::install(std::make_unique<OVCore>(m_secrets));
        // The former repository stays alive as a child of this object. Without the disconnect, its
        // late changed signals would still land in m_shownIds.
        if (m_repo)
            disconnect(m_repo, nullptr, this, nullptr);
        m_cacheChecks = 0;
        // The lambda reads m_repo at call time, so the login service always asks the newest
        // repository for its held record.
        auto *auth = new OVAuth([this] { return m_repo->heldUserRecord(); });
        OVCore::instance().setAuthInstance(auth);
        OVCore::instance().setFeedback(&AppRoot::instance().feedback());
        // The callback only counts its calls and keeps the settings it is given; it takes the
        // place where the composition root checks the caches.
        m_repo = new UserRepository(
            *auth, AppRoot::instance().feedback(),
            [this](const json::object &settings) {
                ++m_cacheChecks;
                m_settingsAtCheck = settings;
            },
            this);
        connect(m_repo, &UserRepository::changed, this,
                [this]() { m_shownIds << (repo().me() ? repo().me()->id().value_or(QString()) : QStringLiteral("none")); });
        // A manual scheduler holds deferred work until runFrame, which lets the tests see the
        // cache before and after it is written.
        FrameScheduler::install(std::make_shared<ManualFrameScheduler>());
        ToastLayer::instance().closeAll();
        // Requests, toasts and shown ids are emptied, so checks after a restart see only the new
        // run.
        m_svc->clearRequests();
        m_shownIds.clear();
    }

    // A first start that went well, its record cached.
    void firstStart()
    {
        // The cached record is written on the frame after sign-in, hence runFrame before checking
        // it.
        runTask(repo().signIn());
        FrameScheduler::instance().runFrame();
        QVERIFY(repo().me());
        QVERIFY(cached());
    }

private Q_SLOTS:
    void init()
    {
        // Clears any clock a former test set, so the tests run on the real time.
        testsupport::setClock(std::nullopt);
        Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs-%1.ini").arg(++m_store))));
        m_secrets = std::make_shared<MemorySecretStore>();
        m_svc = std::make_unique<standin::StandinService>();
        // listen(0) lets the system pick a free port; the API base URL then points at it.
        QVERIFY(m_svc->listen(0));
        QVERIFY(Settings::instance().setApiBaseUrl(QUrl(m_svc->url())));
        restart();
    }

    void cleanup()
    {
        // Signals sent while the test object tears down must not append to m_shownIds.
        disconnect(m_repo, nullptr, this, nullptr);
        FrameScheduler::install(nullptr);
        ToastLayer::instance().closeAll();
        // Destroys the service, which stops it listening.
        m_svc.reset();
        testsupport::setClock(std::nullopt);
    }

    void firstStartSignsInAnonymouslyAndCachesAfterTheFrame()
    {
        runTask(repo().signIn());

        // A first start has no login, so it signs in anonymously and then fetches the record of
        // that new user.
        QCOMPARE(actions(), (QStringList{"auth.signInAnonymously", "user.selfWithoutWordbookMap"}));
        QVERIFY(repo().me());
        QCOMPARE(repo().me()->id(), m_svc->userIds().value(0));
        QCOMPARE(m_shownIds, QStringList{m_svc->userIds().value(0)});
        // The fetch brings the settings too, here with a "global" entry.
        QVERIFY(repo().settings().contains("global"));
        const auto &config = OVCore::instance().config();
        QVERIFY(config);
        // Sign-in installs a config on the core with a 10000 ms timeout and a forced-logout
        // handler.
        QCOMPARE(config->timeoutMs(), 10000);
        QVERIFY(bool(config->onForcedLogout));

        // Nothing is cached and no check runs until the frame. Then the cache holds the current
        // record, and the callback has run once with the repository's settings.
        QVERIFY(!cached());
        QCOMPARE(m_cacheChecks, 0);
        FrameScheduler::instance().runFrame();
        QCOMPARE(cached(), serialized(*repo().me()));
        QCOMPARE(m_cacheChecks, 1);
        QCOMPARE(m_settingsAtCheck, repo().settings());
        QVERIFY(toasts().isEmpty());
    }

    void expiredStoredLoginDropsTheCachedRecord()
    {
        firstStart();
        const QString oldId = *repo().me()->id();
        // A cached record of someone else makes sure nothing of it is shown.
        Preferences::instance().setString(UserRepository::kCachedSelfKey, QStringLiteral("{\"_id\":\"someone-else\"}"));
        // The cache now holds a record with a foreign id, while the stored login is kept across
        // the restart.
        restart();
        // With the clock 400 days ahead, the start signs in anonymously again.
        testsupport::setClock(QDateTime::currentDateTimeUtc().addDays(400));

        runTask(repo().signIn());

        QCOMPARE(actions(), (QStringList{"auth.signInAnonymously", "user.selfWithoutWordbookMap"}));
        // The foreign cached record is never shown, and only the fetched record changes the
        // repository, once.
        QVERIFY(!m_shownIds.contains(QStringLiteral("someone-else")));
        QCOMPARE(m_shownIds.size(), 1);
        // The old cached record is gone at once; the new one arrives with the next frame.
        QVERIFY(!cached());
        FrameScheduler::instance().runFrame();
        QCOMPARE(cached(), serialized(*repo().me()));
        Q_UNUSED(oldId);
    }

    void validStoredLoginShowsTheCachedRecordFirst()
    {
        firstStart();
        const Me before = *repo().me();
        restart();

        runTask(repo().signIn());

        // A stored login needs no anonymous sign-in, so only the fetch goes out.
        QCOMPARE(actions(), QStringList{"user.selfWithoutWordbookMap"});
        // The same id is shown twice: first from the cache, then from the fetch.
        QCOMPARE(m_shownIds, (QStringList{*before.id(), *before.id()}));
    }

    void validStoredLoginWithoutNetworkKeepsTheCachedRecord()
    {
        firstStart();
        const QString cachedText = *cached();
        // The refresh token from the stored login, kept to check that it is still there after the
        // failed start.
        const json::value refreshToken = json::parse(m_secrets->values.at(QStringLiteral("ov_store")).toStdString()).at("ov_refresh_token");
        restart();
        m_svc->script(QStringLiteral("*"), noNetwork());

        runTask(repo().signIn());

        // The fetch is tried and dropped, and the service logs it all the same.
        QCOMPARE(actions(), QStringList{"user.selfWithoutWordbookMap"});
        QVERIFY(repo().me());
        // The repository goes on with the cached record, text for text, but with no settings since
        // none arrived.
        QCOMPARE(serialized(*repo().me()), cachedText);
        QCOMPARE(m_shownIds.size(), 1);
        QVERIFY(repo().settings().empty());
        // Exactly one toast appears: the network message, for 4000 ms.
        QCOMPARE(toasts(), (QList<QPair<QString, int>>{{S::current().network_issue_please_check(), 4000}}));
        FrameScheduler::instance().runFrame();
        // The cache check still runs once, with empty settings, and the cached text is left as it
        // was.
        QCOMPARE(m_cacheChecks, 1);
        QVERIFY(m_settingsAtCheck.empty());
        QCOMPARE(cached(), cachedText);
        // The stored login survives.
        QCOMPARE(json::parse(m_secrets->values.at(QStringLiteral("ov_store")).toStdString()).at("ov_refresh_token"), refreshToken);
    }

    void unreadableCachedRecordIsDroppedAndTheLoginKept()
    {
        firstStart();
        // The text is cut off before its closing brace, so the reader refuses it.
        Preferences::instance().setString(UserRepository::kCachedSelfKey, QStringLiteral("{\"lookups\":null"));
        restart();

        runTask(repo().signIn());

        // The unreadable record costs nothing of the login. The start fetches with it, shows only
        // the fetched record, and then caches that one.
        QCOMPARE(actions(), QStringList{"user.selfWithoutWordbookMap"});
        QCOMPARE(m_shownIds.size(), 1);
        FrameScheduler::instance().runFrame();
        QCOMPARE(cached(), serialized(*repo().me()));
    }

    void noNetworkOnFirstStartFailsAfterTheSecondAnonymousSignIn()
    {
        m_svc->script(QStringLiteral("*"), noNetwork());

        QVERIFY(failureOf(repo().signIn()));

        // The anonymous sign-in is tried twice before the start gives up.
        QCOMPARE(actions(), (QStringList{"auth.signInAnonymously", "auth.signInAnonymously"}));
        QVERIFY(!repo().me());
        QVERIFY(m_shownIds.isEmpty());
        QVERIFY(toasts().contains(qMakePair(S::current().network_issue_please_check(), 4000)));
        FrameScheduler::instance().runFrame();
        // Without a record there is nothing to cache and no check on the next frame.
        QCOMPARE(m_cacheChecks, 0);
        QVERIFY(!cached());
    }

    void failedFetchFallsBackToAnonymousSignIn()
    {
        // The fetch answers with the error code INVALID_USER.
        m_svc->script(QStringLiteral("user.selfWithoutWordbookMap"), standin::Fault::error(QStringLiteral("INVALID_USER")));

        runTask(repo().signIn());

        // The record fetch after the first anonymous sign-in fails, and a second anonymous sign-in
        // follows, yet no record comes of it.
        QCOMPARE(actions(), (QStringList{"auth.signInAnonymously", "user.selfWithoutWordbookMap", "auth.signInAnonymously"}));
        QVERIFY(!repo().me());
        // Shown by the fetch and by the sign-in, once on the screen.
        const QPair<QString, int> message{S::current().network_issue_please_check(), 4000};
        QCOMPARE(toasts(), (QList<QPair<QString, int>>{message}));
    }

    // A stored e-mail login and no cached record: a fetch that fails without an answer of the
    // service keeps the login for the next attempt; an error code falls back to anonymous.
    void startUpFetchFailure_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("kept");
        const QString fetch = QStringLiteral("user.selfWithoutWordbookMap");
        QTest::newRow("HTTP 500") << fetch << "http500" << true;
        QTest::newRow("dropped connection") << fetch << "drop" << true;
        QTest::newRow("not JSON") << fetch << "notJson" << true;
        QTest::newRow("neither data nor code") << fetch << "noDataNoCode" << true;
        QTest::newRow("refresh HTTP 500") << QStringLiteral("auth.refreshToken") << "http500" << true;
        QTest::newRow("error code") << fetch << "INVALID_USER" << false;
    }
    void startUpFetchFailure()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        QFETCH(bool, kept);
        const QString email = QStringLiteral("li@example.de");
        // Creates an account, signs in to it and fetches its record, so the stored login belongs
        // to the account and not to the anonymous user.
        QVERIFY(!m_svc->createAccount(email, QStringLiteral("secret-123")).isEmpty());
        firstStart();
        runTask(OVCore::instance().auth()->signinEmailPassword(email, QStringLiteral("secret-123"), nullptr, nullptr));
        runTask(repo().fetchSelf());
        const QString userId = *repo().me()->id();
        const auto login = [this]() { return json::parse(m_secrets->values.at(QStringLiteral("ov_store")).toStdString()).as_object(); };
        const json::value refreshToken = login().at("ov_refresh_token");
        // With no cached record, the start depends on the fetch alone.
        Preferences::instance().remove(UserRepository::kCachedSelfKey);
        restart();
        standin::Fault f;
        // At most one transport fault is set, matching the row; only the error-code row sets
        // errorCode.
        f.http500 = fault == QLatin1String("http500");
        f.drop = fault == QLatin1String("drop");
        f.notJson = fault == QLatin1String("notJson");
        f.noDataNoCode = fault == QLatin1String("noDataNoCode");
        if (!kept)
            f.errorCode = fault;
        // Revoked access tokens force the client to call auth.refreshToken, the action this row
        // makes fail.
        if (action == QLatin1String("auth.refreshToken"))
            m_svc->revokeAccessTokens();
        m_svc->script(action, f);

        runTask(repo().signIn());

        QVERIFY(!repo().me());
        QVERIFY(toasts().contains(qMakePair(S::current().network_issue_please_check(), 4000)));
        // Only an error code leads to an anonymous sign-in. The stored login type is 2 in the kept
        // rows and 3 otherwise.
        QCOMPARE(actions().contains(QStringLiteral("auth.signInAnonymously")), !kept);
        QCOMPARE(login().at("ov_login_type").as_int64(), kept ? 2 : 3);
        if (!kept)
            return;
        // The refresh token is still the one stored before the failed start.
        QCOMPARE(login().at("ov_refresh_token"), refreshToken);
        // The home page's retry signs in again with the same login.
        runTask(repo().signIn());
        // The retry brings the account's own record without an anonymous sign-in.
        QCOMPARE(repo().me()->id(), std::optional(userId));
        QVERIFY(!actions().contains(QStringLiteral("auth.signInAnonymously")));
    }

    // The stored login's refresh is refused at start: the forced sign-out's anonymous session is
    // the one this start goes on with, its record fetched and the caches checked, with no second
    // anonymous session made behind it.
    void aStoredLoginRefusedAtStartGoesOnWithTheNewSession()
    {
        const QString email = QStringLiteral("weg@example.de");
        QVERIFY(!m_svc->createAccount(email, QStringLiteral("secret-123")).isEmpty());
        firstStart();
        runTask(OVCore::instance().auth()->signinEmailPassword(email, QStringLiteral("secret-123"), nullptr, nullptr));
        runTask(repo().fetchSelf());
        restart();
        // The refused refresh ends the stored login, and the anonymous session made by the forced
        // sign-out becomes the record of this start.
        m_svc->revokeAccessTokens();
        m_svc->script(QStringLiteral("auth.refreshToken"), standin::Fault::error(QStringLiteral("REFRESH_TOKEN_INVALID")));

        runTask(repo().signIn());

        QVERIFY(repo().me());
        QVERIFY(!repo().me()->isSignedIn());
        // Exactly one anonymous sign-in happens, and the toast is the one for an unexpected
        // logout.
        QCOMPARE(actions().count(QStringLiteral("auth.signInAnonymously")), 1);
        QVERIFY(toasts().contains(qMakePair(S::current().logged_out_unexpected_please_re_log_in(), 4000)));
        FrameScheduler::instance().runFrame();
        // The start still checks the caches once, on the next frame.
        QCOMPARE(m_cacheChecks, 1);
    }

    void unreadableRecordKeepsTheStoredLogin()
    {
        FakeService service;
        service.on(QStringLiteral("user.selfWithoutWordbookMap"), [](const ReceivedRequest &) {
            // A reply in the right envelope whose user field is a text, not a record.
            return CannedReply::data(json::object{{"user", "not a record"}, {"settings", json::object{}}});
        });
        QVERIFY(Settings::instance().setApiBaseUrl(service.baseUrl()));
        const qint64 now = Clock::nowMs();
        // A login built by hand from Clock::nowMs: the access token is valid for one hour and the
        // refresh token for one day, both counted in milliseconds.
        const json::object login{{"ov_access_token", "acc"}, {"ov_access_token_expire", now + 3600000},
                                 {"ov_refresh_token", "ref"}, {"ov_refresh_token_expire", now + 86400000},
                                 {"ov_login_type", 2}};
        // Written to the secret store before the restart, so the new core starts with it.
        m_secrets->values[QStringLiteral("ov_store")] = QString::fromStdString(json::serialize(login));
        restart();

        runTask(repo().signIn());

        QVERIFY(!repo().me());
        // The start makes one fetch and no anonymous sign-in, and the stored login stays equal, as
        // an object, to the one written.
        QCOMPARE(service.count(QStringLiteral("user.selfWithoutWordbookMap")), 1);
        QCOMPARE(service.count(QStringLiteral("auth.signInAnonymously")), 0);
        QCOMPARE(json::parse(m_secrets->values.at(QStringLiteral("ov_store")).toStdString()).as_object(), login);
    }

    void malformedFetchRepliesChangeNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("service error") << "INVALID_USER";
        QTest::newRow("not json") << "";
    }

    void malformedFetchRepliesChangeNothing()
    {
        QFETCH(QString, fault);
        firstStart();
        const Me before = *repo().me();
        const json::object settings = repo().settings();
        // Only changes caused by the failing fetch should count.
        m_shownIds.clear();
        standin::Fault f;
        // An empty fault text means a reply that is not JSON; otherwise the service answers with
        // that error code.
        if (fault.isEmpty())
            f.notJson = true;
        else
            f.errorCode = fault;
        m_svc->script(QStringLiteral("user.selfWithoutWordbookMap"), f);

        runTask(repo().fetchSelf());

        // The record, the settings and the screens stay as they were; only the network toast
        // appears.
        QCOMPARE(*repo().me(), before);
        QCOMPARE(repo().settings(), settings);
        QVERIFY(m_shownIds.isEmpty());
        QVERIFY(toasts().contains(qMakePair(S::current().network_issue_please_check(), 4000)));
    }

    void recordedLookupReplacesTheRecordButNotTheCache()
    {
        firstStart();
        const QString cachedText = *cached();
        // A word with _id de0002; its _id is what the lookup sends as deEntryId.
        const WordPtr word = Word::fromJSON(json::parse("{\"w\":\"x\",\"_id\":\"de0002\",\"pl\":[]}"));

        runTask(repo().recordWordLookup(*word, QStringLiteral("SEARCH")));

        const auto sent = m_svc->requestsFor(QStringLiteral("user.recordLookup"));
        QCOMPARE(sent.size(), 1);
        // The request carries exactly the entry id and the source, in that key order.
        QCOMPARE(QString::fromStdString(json::serialize(sent[0].params())),
                 QStringLiteral("{\"deEntryId\":\"de0002\",\"from\":\"SEARCH\"}"));
        // The service's new record replaces the held one, with the newest lookup first.
        QCOMPARE(repo().me()->lookupRecords().value(0).wordId, QStringLiteral("de0002"));
        // Two changes: the one from firstStart and the one from the lookup.
        QCOMPARE(m_shownIds.size(), 2);
        FrameScheduler::instance().runFrame();
        // Lookups replace the held record but leave the cached text as it was, even after a frame.
        QCOMPARE(cached(), cachedText);
    }

    void failedLookupKeepsTheRecord()
    {
        firstStart();
        const Me before = *repo().me();
        m_shownIds.clear();

        // An id the service does not know, so the call fails.
        runTask(repo().recordWordLookup(QStringLiteral("no-such-entry"), QStringLiteral("HISTORY")));

        // The record and the screens stay as they were, and the user sees the network toast.
        QCOMPARE(*repo().me(), before);
        QVERIFY(m_shownIds.isEmpty());
        QVERIFY(toasts().contains(qMakePair(S::current().network_issue_please_check(), 4000)));
    }

    void signOutClearsTheCacheAndFetchesTheAnonymousRecord()
    {
        firstStart();
        m_svc->clearRequests();
        m_shownIds.clear();

        runTask(repo().signOut());

        QCOMPARE(actions(), (QStringList{"auth.signInAnonymously", "user.selfWithoutWordbookMap"}));
        // The account leaves the screens at once, before the anonymous record arrives.
        QCOMPARE(m_shownIds, (QStringList{QStringLiteral("none"), *repo().me()->id()}));
        // The cache is cleared at once and written again for the anonymous record on the next
        // frame.
        QVERIFY(!cached());
        FrameScheduler::instance().runFrame();
        QCOMPARE(cached(), serialized(*repo().me()));
    }

    void forcedSignOutTellsTheUserAndFetchesAgain()
    {
        firstStart();
        m_svc->clearRequests();
        m_shownIds.clear();
        ToastLayer::instance().closeAll();
        // Revoked access tokens make the fetch refresh, and the refusal of that refresh forces the
        // sign-out.
        m_svc->revokeAccessTokens();
        m_svc->script(QStringLiteral("auth.refreshToken"), standin::Fault::error(QStringLiteral("REFRESH_TOKEN_INVALID")));

        runTask(repo().fetchSelf());

        QVERIFY(toasts().contains(qMakePair(S::current().logged_out_unexpected_please_re_log_in(), 4000)));
        // The ended session's record goes first, then the anonymous user's arrives.
        QTRY_COMPARE(m_shownIds.size(), 2);
        QCOMPARE(m_shownIds.first(), QStringLiteral("none"));
        // The failed fetch, the refused refresh, the new anonymous sign-in and its fetch, in that
        // order.
        QCOMPARE(actions().mid(0, 4), (QStringList{"user.selfWithoutWordbookMap", "auth.refreshToken",
                                                   "auth.signInAnonymously", "user.selfWithoutWordbookMap"}));
        // The record now belongs to the user the service created last.
        QCOMPARE(repo().me()->id(), m_svc->userIds().last());
    }

    void pagesReadTheRecord()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // A page bound to the UserRepository singleton. name falls back to none without a record,
        // and first falls back to an empty text without lookups.
        component.setData("import QtQml\nimport OrvaneDict\nQtObject {\n"
                          "  property string name: UserRepository.me ? UserRepository.me.nickname : 'none'\n"
                          "  property string first: UserRepository.me && UserRepository.me.lookupRecords.length > 0\n"
                          "      ? UserRepository.me.lookupRecords[0].wordId : ''\n}\n",
                          QUrl());
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        // Before any sign-in, the singleton holds no record.
        QCOMPARE(page->property("name").toString(), QStringLiteral("none"));

        // Pages reach the process's repository, the one the composition root made.
        UserRepository &process = UserRepository::instance();
        // A core on the shared m_secrets is installed before the process's repository signs in.
        testsupport::installServiceCore(m_secrets);
        const QString email = QStringLiteral("li@example.de");
        QVERIFY(!m_svc->createAccount(email, QStringLiteral("secret-123")).isEmpty());
        runTask(process.signIn());
        QVERIFY(process.me());
        runTask(OVCore::instance().auth()->signinEmailPassword(email, QStringLiteral("secret-123"), [](const json::value &) {},
                                                               [](const QString &) {}));
        runTask(process.fetchSelf());
        runTask(process.recordWordLookup(QStringLiteral("de0003"), QStringLiteral("SEARCH")));

        // The account has no nickname, so the page shows its e-mail, and the lookup's entry id
        // heads the history, both without re-creating the page.
        QCOMPARE(page->property("name").toString(), email);
        QCOMPARE(page->property("first").toString(), QStringLiteral("de0003"));
    }

    // A reply whose "data" is not an object is a malformed reply like any other: it says nothing
    // against the stored login, which the next attempt uses again.
    void malformedSelfReplyKeepsTheStoredLogin_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("text") << QByteArray("\"x\"");
    }
    void malformedSelfReplyKeepsTheStoredLogin()
    {
        QFETCH(QByteArray, data);
        firstStart();
        const QString stored = m_secrets->values.at(QStringLiteral("ov_store"));
        Preferences::instance().remove(UserRepository::kCachedSelfKey);
        restart();
        // The fetch answers with data that is an array or a text instead of an object.
        m_svc->script(QStringLiteral("user.selfWithoutWordbookMap"), standin::Fault::reply(json::parse(data.toStdString())));

        runTask(repo().signIn());

        // No anonymous sign-in follows, and the stored login text is unchanged.
        QCOMPARE(actions(), QStringList{"user.selfWithoutWordbookMap"});
        QCOMPARE(m_secrets->values.at(QStringLiteral("ov_store")), stored);
        QVERIFY(toasts().contains(qMakePair(S::current().network_issue_please_check(), 4000)));
    }

    // A keyring that never answers: after a few seconds the user is told, the session goes on in
    // memory, and taps meanwhile wait for the one sign-in instead of making new users.
    void silentKeyringSignsInOnceAndGoesOnInMemory()
    {
        auto silent = std::make_shared<SilentSecretStore>();
        // The login service of the current run is kept because its lambda reads m_repo; only the
        // core is replaced, with one on the silent store.
        OVAuth *auth = OVCore::instance().auth();
        OVCore::install(std::make_unique<OVCore>(silent, std::chrono::milliseconds(200)));
        OVCore::instance().setAuthInstance(auth);
        OVCore::instance().setFeedback(&AppRoot::instance().feedback());

        // Both sign-ins are started before either is run, so the second meets the first while it
        // is still waiting on the store.
        auto first = repo().signIn();
        auto second = repo().signIn();
        runTask(std::move(first), 5000);
        runTask(std::move(second), 5000);
        runTask(repo().signIn(), 5000);

        // One anonymous sign-in serves all three calls, while the fetch goes out twice.
        QCOMPARE(actions(), (QStringList{"auth.signInAnonymously", "user.selfWithoutWordbookMap",
                                         "user.selfWithoutWordbookMap"}));
        QVERIFY(repo().me());
        // One toast about the unavailable store appears, for 6000 ms. The login is written neither
        // to the preferences nor to the silent store.
        QCOMPARE(toasts().count(qMakePair(S::current().secure_store_unavailable(), 6000)), 1);
        QVERIFY(!Preferences::instance().contains(QStringLiteral("ov_store")));
        QCOMPARE(silent->writes, 0);
    }

    // Started without the service on the cached record: the first reply after that brings the
    // record afresh, once.
    void firstReplyAfterAnOfflineStartFetchesTheRecordOnce()
    {
        firstStart();
        restart();
        m_svc->script(QStringLiteral("*"), noNetwork());
        // The start is offline, so it goes on with the cached record and no settings.
        runTask(repo().signIn());
        QVERIFY(repo().settings().empty());
        // The service is back: scripts and the request log are cleared.
        m_svc->clearScripts();
        m_svc->clearRequests();

        runTask(lookup());
        // The refetch follows the reply asynchronously, so QTRY waits for it and for the settings
        // it brings.
        QTRY_COMPARE(m_svc->requestsFor(QStringLiteral("user.selfWithoutWordbookMap")).size(), 1);
        QTRY_VERIFY(!repo().settings().empty());
        runTask(lookup());
        // The second lookup brings no further fetch.
        QCOMPARE(actions(), (QStringList{"word.lookup", "user.selfWithoutWordbookMap", "word.lookup"}));
    }

    void signUpCarriesTheAnonymousRecord()
    {
        firstStart();
        const QString id = *repo().me()->id();
        // The refresh token of the stored anonymous login.
        const QString refresh = text(json::parse(m_secrets->values.at(QStringLiteral("ov_store")).toStdString()).at("ov_refresh_token"));
        m_svc->clearRequests();

        bool succeeded = false;
        runTask(OVCore::instance().auth()->signupEmailPassword(
            QStringLiteral("li@example.de"), QStringLiteral("secret-123"),
            [&](const json::value &) { succeeded = true; }, [](const QString &) {}));

        const auto sent = m_svc->requestsFor(QStringLiteral("auth.signupEmailPassword"));
        QCOMPARE(sent.size(), 1);
        // The sign-up carries the anonymous user's id and refresh token.
        QCOMPARE(text(sent[0].params().at("anonymousId")), id);
        QCOMPARE(text(sent[0].params().at("refreshToken")), refresh);
        // The success callback may run after the task returns, hence QTRY.
        QTRY_VERIFY(succeeded);
    }
};

QTEST_GUILESS_MAIN(TstUserRepository)
#include "tst_user_repository.moc"
