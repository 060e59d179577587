// The home page's rules against the stand-in service: consent to the terms, the sign-in retries,
// the lookup history, the buttons, the search-bar tap and the scroll spring-back.
#include "services/support/run_task.h"
#include "support/doubles/manual_frame_scheduler.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/page_stack_reset.h"
#include "support/doubles/service_core.h"

#include "common/overlay/toast_layer.h"
#include "features/webview/web_view_sheet_model.h"
#include "features/home/viewmodel/home_view_model.h"
#include "features/user/wordbooks/bloc/wordbooks_cubit.h"
#include "platform/app_paths.h"
#include "platform/frame_scheduler.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/user_repository.h"
#include "repositories/word_repository.h"
#include "support/unrecorded_lookups.h"
#include "routers/navigator.h"
#include "app/routes.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace testsupport;
using std::chrono::milliseconds;

namespace {

// Records each wait and ends it at once; from the `parkAfter`-th on it never ends, so nothing of
// the view model runs any more.
QCoro::Task<void> recordWait(QList<qint64> *waits, int parkAfter, QTimer *never, milliseconds duration)
{
    waits->append(duration.count());
    if (parkAfter > 0 && waits->size() >= parkAfter)
        co_await qCoro(never, &QTimer::timeout);
}


standin::Fault noNetwork()
{
    standin::Fault fault;
    fault.drop = true;
    fault.times = -1;
    return fault;
}

QStringList headwords(const HomeLookupHistoryModel &model)
{
    QStringList out;
    for (const WordPtr &w : model.rows())
        out << w->w();
    return out;
}

} // namespace

class TstHomeViewModel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<standin::StandinService> m_svc;
    WordRepository *m_words = nullptr;
    QList<qint64> m_waits;
    int m_parkAfter = 0;
    QTimer m_never;

    UserRepository *m_users = nullptr;
    UserRepository &users() { return *m_users; }
    // A repository of a fresh run over the process's login service; its cache check is another test's.
    void startUsers() { m_users = new UserRepository(AppRoot::instance().auth(), AppRoot::instance().feedback(), [](const boost::json::object &) {}, this); }
    std::unique_ptr<HomeViewModel> makeViewModel()
    {
        return std::make_unique<HomeViewModel>(users(), *m_words, [this](milliseconds d) {
            return recordWait(&m_waits, m_parkAfter, &m_never, d);
        });
    }
    int signInRequests() { return int(m_svc->requestsFor(QStringLiteral("auth.signInAnonymously")).size()); }
    void agreeBefore() { Preferences::instance().setBool(HomeViewModel::kTermsAcceptedKey, true); }
    void signedIn()
    {
        runTask(users().signIn());
        QVERIFY(users().me());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppPaths::install(std::make_unique<AppPaths>(m_dir.path()));
        Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini"))));
        m_svc = std::make_unique<standin::StandinService>();
        QVERIFY(m_svc->listen(0));
        Settings::instance().setApiBaseUrl(QUrl(m_svc->url()));
        Routes::initRoutes();
    }

    void init()
    {
        testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
        startUsers();
        Preferences::instance().remove(HomeViewModel::kTermsAcceptedKey);
        Preferences::instance().remove(UserRepository::kCachedSelfKey);
        ToastLayer::instance().closeAll();
        popToFirstPage();
        m_svc->clearScripts();
        m_svc->clearRequests();
        m_words = new WordRepository(testsupport::unrecordedLookups, AppRoot::instance().feedback(), this);
        m_waits.clear();
        m_parkAfter = 0;
    }

    void cleanup()
    {
        m_words->dispose();
        ToastLayer::instance().closeAll();
    }

    void cleanupTestCase()
    {
        AppPaths::install(nullptr);
        Preferences::install(nullptr);
    }

    // ---- Consent ----

    void firstStartAsksForConsentAndSignsNobodyIn()
    {
        auto vm = makeViewModel();
        QVERIFY(vm->termsChecked());
        QCOMPARE(vm->consentDialog(), HomeViewModel::TermsConsentDialog);
        QTest::qWait(50);
        QCOMPARE(m_svc->requests().size(), 0);
        QVERIFY(m_waits.isEmpty());
    }

    void disagreeConfirmThenAgreeStoresConsentAndSignsIn()
    {
        auto vm = makeViewModel();
        QSignalSpy asked(vm.get(), &HomeViewModel::consentDialogChanged);
        vm->disagreeTerms();
        QCOMPARE(vm->consentDialog(), HomeViewModel::SecondTermsConsentDialog);
        QVERIFY(!Preferences::instance().contains(HomeViewModel::kTermsAcceptedKey));
        vm->confirmSecondDialog();
        QCOMPARE(vm->consentDialog(), HomeViewModel::TermsConsentDialog);
        vm->agreeTerms();
        QCOMPARE(vm->consentDialog(), HomeViewModel::NoConsentDialog);
        QCOMPARE(asked.size(), 3);
        QVERIFY(Preferences::instance().getBool(HomeViewModel::kTermsAcceptedKey));
        QTRY_VERIFY(users().me());
        QCOMPARE(m_waits, QList<qint64>{0});
        QCOMPARE(signInRequests(), 1);

        // The next start asks no more.
        vm.reset();
        startUsers();
        auto next = makeViewModel();
        QCOMPARE(next->consentDialog(), HomeViewModel::NoConsentDialog);
        QTRY_VERIFY(users().me());
    }

    // The page reports a dialog that another one closed; a report of one no longer shown
    // changes nothing, and neither signs anybody in.
    void aDialogClosedByAnotherIsForgotten()
    {
        auto vm = makeViewModel();
        vm->consentDialogClosed(HomeViewModel::SecondTermsConsentDialog);
        QCOMPARE(vm->consentDialog(), HomeViewModel::TermsConsentDialog);
        vm->consentDialogClosed(HomeViewModel::TermsConsentDialog);
        QCOMPARE(vm->consentDialog(), HomeViewModel::NoConsentDialog);
        QCOMPARE(signInRequests(), 0);
        QVERIFY(!Preferences::instance().contains(HomeViewModel::kTermsAcceptedKey));
    }

    void documentsOpenInTheWebSheet()
    {
        auto vm = makeViewModel();
        vm->openContract();
        QCOMPARE(WebViewSheetModel::instance().url().path(), QStringLiteral("/stac/tc_contract_zh.html"));
        QCOMPARE(WebViewSheetModel::instance().url().host(), QUrl(m_svc->url()).host());
        vm->openPrivacy();
        QCOMPARE(WebViewSheetModel::instance().url().path(), QStringLiteral("/stac/tc_privacy_zh.html"));
        WebViewSheetModel::instance().close();
        QCOMPARE(vm->consentDialog(), HomeViewModel::TermsConsentDialog);
    }

    void retriesWaitTwoSecondsMoreEachTime()
    {
        agreeBefore();
        m_svc->script(QStringLiteral("*"), noNetwork());
        m_parkAfter = 5;
        auto vm = makeViewModel();
        QVERIFY(QTest::qWaitFor([this] { return m_waits.size() >= 5; }, 20000));
        // Attempts start 0, 2, 6, 12, 20 seconds after the device information.
        QCOMPARE(m_waits.mid(0, 5), (QList<qint64>{0, 2000, 4000, 6000, 8000}));
        QVERIFY(!users().me());
    }

    void retriesEndOnceAUserExists()
    {
        agreeBefore();
        signedIn();
        m_svc->clearRequests();
        auto vm = makeViewModel();
        QTest::qWait(50);
        QVERIFY(m_waits.isEmpty());
        QCOMPARE(signInRequests(), 0);
    }

    // A sign-out or forced sign-out that got no new session: the loop signs in again, as at start.
    void aSignOutWithoutANewSessionSignsInAgain()
    {
        agreeBefore();
        signedIn();
        auto vm = makeViewModel();
        standin::Fault once;
        once.drop = true;
        m_svc->script(QStringLiteral("auth.signInAnonymously"), once);
        m_svc->clearRequests();
        QVERIFY(failureOf(users().signOut()));
        QVERIFY(!vm->hasUser());
        QTRY_VERIFY(users().me());
        QVERIFY(vm->hasUser());
        // It starts with the wait of a second attempt: the service has only just failed.
        QCOMPARE(m_waits.value(0), 2000);
        QCOMPARE(signInRequests(), 2);
    }

    // ---- History ----

    void historyShowsFourNewestAndFetchesMissingEntries()
    {
        agreeBefore();
        signedIn();
        const QStringList ids{"de0010", "de0011", "de0012", "de0013", "de0014", "de0001"};
        for (const QString &id : ids)
            runTask(users().recordWordLookup(id, QStringLiteral("SEARCH")));
        QCOMPARE(users().me()->lookupRecords().size(), 6);
        // Of the four newest (de0001, de0014, de0013, de0012), only de0013 is known here.
        m_words->cacheWordInWordMap(Word::fromJSON(
            boost::json::object{{"w", "Buch"}, {"_id", "de0013"}, {"pl", boost::json::array{}}}));
        m_svc->clearRequests();

        auto vm = makeViewModel();
        QCOMPARE(headwords(*vm->history()), QStringList{"Buch"});
        QTRY_COMPARE(headwords(*vm->history()), (QStringList{"gehen", "Kind", "Buch", "Mann"}));
        const auto fetches = m_svc->requestsFor(QStringLiteral("word.wordsDetails"));
        QCOMPARE(fetches.size(), 1);
        QCOMPARE(fetches.first().params().at("deEntryIds").as_array().size(), 3u);

        vm->tapHistoryRow(1);
        QCOMPARE(Navigator::instance().paths(), QStringList{"/word"});
        const QVariantMap args = Navigator::instance().stack().back().arguments.toMap();
        QCOMPARE(args.value("word").value<WordPtr>()->w(), QStringLiteral("Kind"));
        QCOMPARE(args.value("from").toString(), QStringLiteral("HISTORY"));
    }

    // The history is built again for a change of one of its entries, and for nothing else of the
    // store: while an entry stays missing, a lookup or a forms fetch does not ask for it again.
    void historyFollowsOnlyItsEntries()
    {
        agreeBefore();
        signedIn();
        for (const char *id : {"de0010", "de0011", "de0012"})
            runTask(users().recordWordLookup(id, QStringLiteral("SEARCH")));
        m_svc->script(QStringLiteral("word.wordsDetails"), noNetwork());
        m_words->cacheWordInWordMap(Word::fromJSON(
            boost::json::object{{"w", "Haus"}, {"_id", "de0010"}, {"pl", boost::json::array{}}}));
        m_words->cacheWordInWordMap(Word::fromJSON(
            boost::json::object{{"w", "Mann"}, {"_id", "de0012"}, {"pl", boost::json::array{}}}));
        m_svc->clearRequests();
        auto vm = makeViewModel();
        QCOMPARE(headwords(*vm->history()), (QStringList{"Mann", "Haus"}));
        const auto asked = [this] { return m_svc->requestsFor(QStringLiteral("word.wordsDetails")).size(); };
        QTRY_COMPARE(asked(), 1); // de0011, failing
        QTRY_VERIFY(!m_words->fetchingWordDetailsForIds());
        const WordPtr brief = vm->history()->rows().value(1);

        m_words->fetchWords(QStringLiteral("geh"));
        QTRY_VERIFY(m_words->hasWordLookupList());
        runTask(m_words->fetchFormsForWordPosIfNeeded(WordPos::fromJSON(boost::json::object{{"POS", "NOUN"}}),
                                                      QStringLiteral("Haus__Subs")));
        QVERIFY(m_words->hasFormsForLex(QStringLiteral("Haus__Subs")));
        QCOMPARE(asked(), 1);

        // Haus in full: its row takes the new entry, and the missing one is asked for again.
        runTask(m_words->fetchWordDetails(brief, std::nullopt));
        const WordPtr full = *m_words->wordIdBriefMap().find(QStringLiteral("de0010"));
        QVERIFY(full != brief);
        QCOMPARE(vm->history()->rows(), (QList<WordPtr>{*m_words->wordIdBriefMap().find(QStringLiteral("de0012")), full}));
        QTRY_COMPARE(asked(), 2);
    }

    // A sign-out clears the record before the next one arrives: its history goes at once, also
    // when the next record does not come.
    void historyGoesWithItsUser()
    {
        agreeBefore();
        signedIn();
        runTask(users().recordWordLookup(QStringLiteral("de0012"), QStringLiteral("SEARCH")));
        auto vm = makeViewModel();
        QTRY_COMPARE(headwords(*vm->history()), QStringList{"Mann"});
        m_svc->script(QStringLiteral("user.selfWithoutWordbookMap"), noNetwork());
        runTask(users().signOut());
        QVERIFY(!users().me());
        QCOMPARE(vm->history()->rowCount(), 0);
        QVERIFY(!vm->hasUser());
    }

    void noUserNoHistory()
    {
        auto vm = makeViewModel();
        QCOMPARE(vm->history()->rowCount(), 0);
    }

    // ---- Buttons ----

    void buttonsDoNothingWithoutAUser()
    {
        auto vm = makeViewModel();
        vm->tapAccount();
        vm->tapWordbooks();
        vm->tapHistoryRow(0);
        QCOMPARE(Navigator::instance().depth(), 1);
    }

    void buttonsOpenTheirPagesWithAUser_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("path");
        QTest::newRow("account") << "account" << "/account";
        QTest::newRow("wordbooks") << "wordbooks" << "/user/wordbooks";
    }

    void buttonsOpenTheirPagesWithAUser()
    {
        QFETCH(QString, button);
        QFETCH(QString, path);
        agreeBefore();
        signedIn();
        auto vm = makeViewModel();
        if (button == u"account")
            vm->tapAccount();
        else
            vm->tapWordbooks();
        QCOMPARE(Navigator::instance().paths(), QStringList{path});
    }

    // The page loads the list on its own only while it was never loaded; the button always does.
    void wordbooksLoadOnceWithAUserAndOnEveryButtonTap()
    {
        agreeBefore();
        WordbooksCubit wordbooks;
        auto vm = std::make_unique<HomeViewModel>(
            users(), *m_words, [this](milliseconds d) { return recordWait(&m_waits, 0, &m_never, d); },
            &wordbooks);
        const auto fetches = [this] {
            return int(m_svc->requestsFor(QStringLiteral("user.wordbook.fetchWordbooks")).size());
        };
        QCOMPARE(fetches(), 0);
        QTRY_VERIFY(vm->hasUser());
        QTRY_VERIFY(wordbooks.state().status != NetworkStatus::loading);
        QCOMPARE(fetches(), 1);
        Q_EMIT users().changed();
        QCOMPARE(fetches(), 1);
        vm->tapWordbooks();
        QTRY_COMPARE(fetches(), 2);
    }

    void searchBarWithoutAUserSignsInAndOpensNothing()
    {
        auto vm = makeViewModel(); // consent pending: no sign-in loop
        vm->tapSearchBar(800);
        QTRY_COMPARE(signInRequests(), 1);
        QTest::qWait(20);
        QCOMPARE(Navigator::instance().depth(), 1);
        QTRY_VERIFY(users().me());
        vm->tapSearchBar(800);
        QTRY_COMPARE(Navigator::instance().paths(), QStringList{"/search"});
        QCOMPARE(Navigator::instance().stack().back().transition, Navigator::Fade);
        QCOMPARE(Navigator::instance().stack().back().durationMs, 50);
    }

    void searchBarScrollsTowardsSearchModeThenJumpsBack()
    {
        agreeBefore();
        signedIn();
        auto vm = makeViewModel();
        m_waits.clear();
        QSignalSpy scrolls(vm.get(), &HomeViewModel::scrollRequested);
        FrameScheduler::install(std::make_shared<ManualFrameScheduler>());
        vm->tapSearchBar(1000);
        // The jump is due 100 ms after the tap; the animation waits for the next frame.
        QCOMPARE(m_waits, QList<qint64>{100});
        QCOMPARE(scrolls.size(), 1);
        QCOMPARE(scrolls.at(0), (QVariantList{0.0, 0}));
        FrameScheduler::instance().runFrame();
        FrameScheduler::install(nullptr);
        // The frame came after the jump, as on a loaded machine: the animation is cut short at
        // once, and the page is at the top again under the search page.
        QCOMPARE(scrolls.size(), 3);
        QCOMPARE(scrolls.at(1).at(0).toDouble(), 0.618 * 1000 - 52);
        QCOMPARE(scrolls.at(1).at(1).toInt(), 300);
        QCOMPARE(scrolls.at(2), (QVariantList{0.0, 0}));
        QTRY_COMPARE(Navigator::instance().paths(), QStringList{"/search"});
    }

    void draggedPageSpringsBackAfterTheNextFrame()
    {
        auto vm = makeViewModel();
        QSignalSpy scrolls(vm.get(), &HomeViewModel::scrollRequested);
        FrameScheduler::install(std::make_shared<ManualFrameScheduler>());
        QVERIFY(!vm->hideOrShowResultList(false));
        QVERIFY(!vm->hideOrShowResultList(true));
        QCOMPARE(scrolls.size(), 0);
        FrameScheduler::instance().runFrame();
        FrameScheduler::install(nullptr);
        QCOMPARE(scrolls.size(), 1);
        QCOMPARE(scrolls.at(0), (QVariantList{0.0, 300}));
    }
};

QTEST_MAIN(TstHomeViewModel)
#include "tst_home_view_model.moc"
