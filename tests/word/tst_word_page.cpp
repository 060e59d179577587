// The word page's view model against the stand-in service: the entry shown and its details,
// the sections' rules, the audio attempt and what every tap opens.
#include "services/support/run_task.h"
#include "support/doubles/manual_frame_scheduler.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/page_stack_reset.h"
#include "support/doubles/service_core.h"
#include "support/notify_recorder.h"
#include "word/fake_audio_player.h"

#include "common/overlay/toast_layer.h"
#include "features/word/viewmodel/word_page_view_model.h"
#include "i18n/s.h"
#include "platform/app_paths.h"
#include "platform/frame_scheduler.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/word_repository.h"
#include "routers/navigator.h"
#include "app/routes.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"
#include "widgets/text_run.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;
namespace json = boost::json;

namespace {

WordPtr entry(const QString &jsonText)
{
    // json::parse throws on malformed text, so every literal handed to entry() must be valid JSON.
    return Word::fromJSON(json::parse(jsonText.toStdString()));
}

WordPtr headwordOnly(const QString &w)
{
    // The entry carries only the headword, with no id or details, so a page given it has to fetch
    // them.
    return std::make_shared<Word>(w);
}

// A part of speech with n phrases and sentences under one explanation.
QString posWithRows(const QString &cn, int phrases, int sentences)
{
    QStringList ph, se;
    for (int i = 0; i < phrases; ++i)
        ph << QStringLiteral("{\"de\":\"Phrase %1\",\"cn\":\"词组%1\"}").arg(i);
    for (int i = 0; i < sentences; ++i)
        se << QStringLiteral("{\"de\":\"Satz %1\",\"cn\":\"句子%1\"}").arg(i);
    // All three placeholders are filled in one arg() call; for example, posWithRows("走", 1, 2)
    // gives one phrase "Phrase 0" and the sentences "Satz 0" and "Satz 1" under one explanation
    // "走".
    return QStringLiteral("{\"POS\":\"VERB\",\"eList\":[{\"cn\":\"%1\",\"phList\":[%2],\"sentList\":[%3]}]}")
        .arg(cn, ph.join(','), se.join(','));
}

QStringList toastTexts()
{
    // The texts come in the order ToastLayer keeps its toasts.
    QStringList out;
    for (const ToastInfo &toast : ToastLayer::instance().toasts())
        out << toast.text;
    return out;
}

QVariantMap lastPushArguments()
{
    // back() needs a non-empty stack, so this is only called after a tap or chip has pushed a
    // page.
    return Navigator::instance().stack().back().arguments.toMap();
}

} // namespace

// Registering the metatype lets standin::Fault be a data column that QFETCH can read.
Q_DECLARE_METATYPE(standin::Fault)

class TstWordPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // One service runs for the whole test case; init clears its scripts and logged requests before
    // each test function.
    std::unique_ptr<standin::StandinService> m_svc;
    // Created anew in init for each test function and disposed in cleanup.
    WordRepository *m_repo = nullptr;
    // Pairs of entry id, or an empty string when there is none, and source tag, reported through
    // the callback given to the repository in init.
    QList<QPair<QString, QString>> m_recorded;
    // Every FakeAudioPlayer that page() makes writes into this one log; init resets it, so starts
    // is true again by default.
    FakeAudioPlayer::Log m_audio;

    standin::StandinService &svc() { return *m_svc; }
    WordRepository &repo() { return *m_repo; }

    // from is the source tag that the repository later reports with the id, as seen in m_recorded;
    // the audio factory keeps real playback out of these tests.
    std::unique_ptr<WordPageViewModel> page(WordPtr word, std::optional<QString> from = std::nullopt)
    {
        return std::make_unique<WordPageViewModel>(repo(), std::move(word), std::move(from),
                                                   FakeAudioPlayer::factory(m_audio));
    }

    QVariantList explanationsOf(const WordPageViewModel &vm, int section)
    {
        // Reads section row `section` and returns its explanations as a list of maps with keys
        // such as number, text, runs, rows, collapsible and expanded.
        return vm.sections()->data(vm.sections()->index(section), WordPosSectionModel::ExplanationsRole).toList();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode must be on before the paths and preferences are installed, so nothing is
        // written to the user's own locations.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        AppPaths::install(std::make_unique<AppPaths>(m_dir.path()));
        Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini"))));
        m_svc = std::make_unique<standin::StandinService>();
        // Port 0 picks a free port; the service has to be listening before its URL becomes the API
        // base.
        QVERIFY(svc().listen(0));
        testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
        Settings::instance().setApiBaseUrl(QUrl(svc().url()));
        OVCore::instance().init({{QStringLiteral("timeout"), 10000}});
        // Core init and an anonymous sign-in come before any test sends a request.
        runTask(OVCore::instance().auth()->signInAnonymously());
        Routes::initRoutes();
        // A manual scheduler lets each test decide exactly when a page's first frame runs, through
        // runFrame().
        FrameScheduler::install(std::make_shared<ManualFrameScheduler>());
    }

    void init()
    {
        m_repo = new WordRepository(
            [this](const std::optional<QString> &id, const QString &from) {
                // Each fetch that reaches the repository is logged here, so tests can count and
                // inspect the id and source pairs.
                m_recorded.append({id.value_or(QString()), from});
            },
            AppRoot::instance().feedback(), nullptr);
        // The recordings are cleared after the repository is built, so every test starts with an
        // empty list.
        m_recorded.clear();
        m_audio = {};
        svc().clearScripts();
        svc().clearRequests();
        ToastLayer::instance().closeAll();
        // Pages pushed by earlier tests are popped, so the stack and paths checks count only this
        // test's pushes.
        popToFirstPage();
    }

    // The repository is disposed after each test function, so the next test's repository starts
    // without its listeners.
    void cleanup() { m_repo->dispose(); }

    void cleanupTestCase()
    {
        // The global installs are undone in reverse of their setup in initTestCase.
        FrameScheduler::install(nullptr);
        AppPaths::install(nullptr);
        Preferences::install(nullptr);
    }

    // ---- The entry shown ----

    void cachedDetailsReplaceTheEntryAfterTheFirstFrame()
    {
        // The cached copy has a pronunciation that the given entry lacks, so the swap can be seen.
        const WordPtr cached = entry(R"({"w":"gehen","_id":"de0001","pl":[],"proun":"ˈɡeːən"})");
        repo().cacheWordDetails(cached);
        const WordPtr given = entry(R"({"w":"gehen","_id":"de0001","pl":[]})");
        auto vm = page(given, QStringLiteral("SEARCH"));
        QSignalSpy changed(vm.get(), &WordPageViewModel::changed);
        QCOMPARE(vm->word(), given);
        // Before the first frame the page shows the entry it was given and counts as loading.
        QVERIFY(vm->isLoading());

        // Cached details under the same headword are taken on the first frame: one changed signal,
        // loading over, and no repository listener left, since nothing remains to wait for.
        FrameScheduler::instance().runFrame();
        QCOMPARE(vm->word(), cached);
        QVERIFY(!vm->isLoading());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(vm->repositoryListenerCount(), 0);

        // Still asked for, by id, and recorded; the fresher answer does not replace what shows.
        QTRY_COMPARE(m_recorded.size(), 1);
        QCOMPARE(m_recorded.first(), qMakePair(QStringLiteral("de0001"), QStringLiteral("SEARCH")));
        const auto requests = svc().requestsFor(QStringLiteral("word.details"));
        QCOMPARE(requests.size(), 1);
        // An entry with an id is asked for by deEntryId, not by headword.
        QCOMPARE(requests.first().params().at("deEntryId").as_string(), "de0001");
        // The map now holds the fetched entry, a different object from the cached one, yet the
        // page keeps showing the cached entry and sends no second changed signal.
        QVERIFY(repo().wordWDetailsMap().find(QStringLiteral("gehen"))->get() != cached.get());
        QCOMPARE(vm->word(), cached);
        QCOMPARE(changed.count(), 1);
    }

    // Each property says when it changed, and only then: details under the same headword that
    // add a pronunciation leave the headword and the related words alone.
    void eachPropertySaysWhenItChanged()
    {
        const WordPtr cached = entry(R"({"w":"gehen","_id":"de0001","pl":[],"proun":"ˈɡeːən"})");
        repo().cacheWordDetails(cached);
        auto vm = page(entry(R"({"w":"gehen","_id":"de0001","pl":[]})"), QStringLiteral("SEARCH"));
        // The expected lists show that take() returns only the property names notified since the
        // previous take().
        testsupport::NotifyRecorder notified(vm.get());
        FrameScheduler::instance().runFrame();
        // The headword and related words are missing from the list because the cached details
        // leave them equal.
        QCOMPARE(notified.take(),
                 QStringList({"word", "isLoading", "pronunciation", "showsPronunciationRow"}));
        // Storing the stored flag, or a flag of the explanations, changes no property.
        vm->setLoadingTTS(false);
        vm->setShowPhsSentsForE(QStringLiteral("走"), true);
        QCOMPARE(notified.take(), QStringList());
        // Only a real change of the flag notifies loadingTTS.
        vm->setLoadingTTS(true);
        QCOMPARE(notified.take(), QStringList({"loadingTTS"}));
        QTRY_COMPARE(m_recorded.size(), 1);
        QCOMPARE(vm->word(), cached);
        // The fresher fetched answer, arriving later, notifies nothing.
        QCOMPARE(notified.take(), QStringList());
    }

    void detailsArrivingReplaceAHeadwordOnlyEntry()
    {
        auto vm = page(headwordOnly(QStringLiteral("gehen")), QStringLiteral("WORDPAGE-RELATED"));
        QCOMPARE(vm->headword(), QStringLiteral("gehen"));
        QCOMPARE(vm->displayLine(), QStringLiteral("gehen"));
        QVERIFY(!vm->showsPronunciationRow());
        // A headword-only entry shows just its headword: no pronunciation row and no sections.
        QCOMPARE(vm->sections()->rowCount(), 0);

        FrameScheduler::instance().runFrame();
        QVERIFY(vm->isLoading());
        // With no cached details the page stays loading and holds exactly one repository listener
        // while it waits.
        QCOMPARE(vm->repositoryListenerCount(), 1);
        QTRY_VERIFY(!vm->isLoading());
        QCOMPARE(vm->word()->id(), std::optional<QString>(QStringLiteral("de0001")));
        // Without an id the request goes by the word field, here "gehen".
        QCOMPARE(svc().requestsFor(QStringLiteral("word.details")).first().params().at("word").as_string(), "gehen");
        QCOMPARE(m_recorded.value(0).second, QStringLiteral("WORDPAGE-RELATED"));
        QVERIFY(vm->showsPronunciationRow());
        QVERIFY(vm->sections()->rowCount() > 0);

        vm->dispose();
        // dispose() removes the listener, so a later answer cannot reach the page.
        QCOMPARE(vm->repositoryListenerCount(), 0);
    }

    void closedPageIsNeverNotified()
    {
        // A 200 ms delay keeps the request in flight, so dispose() lands before the answer does.
        svc().script(QStringLiteral("word.details"), {.delayMs = 200});
        const WordPtr given = headwordOnly(QStringLiteral("gehen"));
        auto vm = page(given, QStringLiteral("SEARCH"));
        QSignalSpy changed(vm.get(), &WordPageViewModel::changed);
        FrameScheduler::instance().runFrame();
        vm->dispose();
        // Waiting until the repository has stored the answer shows it arrived after the close, yet
        // the page neither signalled nor swapped its entry.
        QTRY_VERIFY(repo().wordWDetailsMap().find(QStringLiteral("gehen")));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(vm->word(), given);
    }

    // A waiting page takes the details stored under its headword, and no other page's.
    void waitingPageTakesOnlyItsOwnDetails()
    {
        // A 300 ms delay keeps both pages' fetches pending while details are cached by hand.
        svc().script(QStringLiteral("word.details"), {.delayMs = 300});
        auto haus = page(headwordOnly(QStringLiteral("Haus")));
        auto kind = page(headwordOnly(QStringLiteral("Kind")));
        FrameScheduler::instance().runFrame();
        QSignalSpy hausChanged(haus.get(), &WordPageViewModel::changed);
        QSignalSpy kindChanged(kind.get(), &WordPageViewModel::changed);

        const WordPtr stored = entry(R"({"w":"Haus","_id":"de0010","pl":[]})");
        // The gehen entry matches neither waiting page; only the Haus entry that follows matches,
        // and only the haus page reacts to it.
        repo().cacheWordDetails(entry(R"({"w":"gehen","_id":"de0001","pl":[]})"));
        repo().cacheWordDetails(stored);
        QCOMPARE(haus->word(), stored);
        QCOMPARE(hausChanged.count(), 1);
        QCOMPARE(kindChanged.count(), 0);
        QCOMPARE(kind->word()->w(), QStringLiteral("Kind"));
        QTRY_VERIFY(!kind->isLoading());
        // The kind page still gets its own answer from the service, with id de0014.
        QCOMPARE(kind->word()->id(), std::optional<QString>(QStringLiteral("de0014")));
    }

    void pageClosedBeforeItsFirstFrameAsksNothing()
    {
        // The view model is destroyed before any frame runs; the frame and the event loop below
        // give any leftover work a chance, and still no request reaches the service.
        page(headwordOnly(QStringLiteral("gehen"))).reset();
        FrameScheduler::instance().runFrame();
        QCoreApplication::processEvents();
        QCOMPARE(svc().requests().size(), 0);
    }

    // No entry comes: the skeleton ends. "Not found" only when the service said so; after a
    // failed request the entry given stays, nothing says it does not exist, and asking again
    // from the page brings the details.
    void detailsThatDoNotComeEndTheSkeleton_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<standin::Fault>("fault");
        QTest::addColumn<bool>("notFound");
        // Columns: the headword asked for, the fault to script, and whether the outcome counts as
        // not found; an empty Fault scripts nothing, so "qqqq" gets the service's normal answer
        // for an unknown word.
        QTest::newRow("no such entry") << "qqqq" << standin::Fault{} << true;
        QTest::newRow("an error code") << "Haus" << standin::Fault::error(QStringLiteral("NO_SUCH_WORD")) << true;
        // Transport and format faults count as failed details, not as a missing entry.
        QTest::newRow("dropped connection") << "Haus" << standin::Fault{.drop = true} << false;
        QTest::newRow("HTTP 500") << "Haus" << standin::Fault{.http500 = true} << false;
        QTest::newRow("not JSON") << "Haus" << standin::Fault{.notJson = true} << false;
        QTest::newRow("neither data nor code") << "Haus" << standin::Fault{.noDataNoCode = true} << false;
    }
    void detailsThatDoNotComeEndTheSkeleton()
    {
        QFETCH(QString, headword);
        QFETCH(standin::Fault, fault);
        QFETCH(bool, notFound);
        // A Fault with no flag set and no error code is left unscripted; the "no such entry" row
        // relies on that.
        const bool scripted = fault.drop || fault.http500 || fault.notJson || fault.noDataNoCode || !fault.errorCode.isEmpty();
        if (scripted)
            svc().script(QStringLiteral("word.details"), fault);
        auto vm = page(headwordOnly(headword), QStringLiteral("SEARCH"));
        FrameScheduler::instance().runFrame();
        // notFound stays false right after the first frame, before any answer has come.
        QVERIFY(!vm->notFound());
        // Every row, failures included, shows the cannot-find toast.
        QTRY_VERIFY(toastTexts().contains(S::current().cannot_find_word()));
        QTRY_VERIFY(!vm->isLoading());
        QCOMPARE(vm->notFound(), notFound);
        // In each row detailsFailed is exactly the opposite of notFound.
        QCOMPARE(vm->detailsFailed(), !notFound);
        QCOMPARE(vm->word()->w(), headword);
        // A missing entry offers no retry, so those rows stop here.
        if (notFound)
            return;

        vm->retryDetails();
        // Retrying turns loading back on and clears the failure at once, before any answer.
        QVERIFY(vm->isLoading());
        QVERIFY(!vm->detailsFailed());
        QTRY_VERIFY(!vm->isLoading());
        QVERIFY(!vm->notFound() && !vm->detailsFailed());
        QVERIFY(vm->sections()->rowCount() > 0);
        QCOMPARE(svc().requestsFor(QStringLiteral("word.details")).size(), 2);
        // Two word.details requests in all, yet only the answered one is recorded, with its id
        // de0010 and the page's original source.
        QCOMPARE(m_recorded, (QList<QPair<QString, QString>>{{QStringLiteral("de0010"), QStringLiteral("SEARCH")}}));
    }

    // An inflected form asked for by headword is answered with its entry under another headword.
    void inflectedFormShowsTheEntryAnswered()
    {
        // The service answers "geht" with the entry for gehen; the page takes that answer's
        // headword and id.
        auto vm = page(headwordOnly(QStringLiteral("geht")), QStringLiteral("WORDPAGE-EXPLAIN"));
        FrameScheduler::instance().runFrame();
        QTRY_VERIFY(!vm->isLoading());
        QVERIFY(!vm->notFound());
        QCOMPARE(vm->headword(), QStringLiteral("gehen"));
        QCOMPARE(vm->word()->id(), std::optional<QString>(QStringLiteral("de0001")));
        QVERIFY(vm->sections()->rowCount() > 0);
        // No second request is made for the answered headword.
        QCOMPARE(svc().requestsFor(QStringLiteral("word.details")).size(), 1);
    }

    // ---- Sections ----

    void chipTitles_data()
    {
        QTest::addColumn<QString>("formLex");
        QTest::addColumn<QStringList>("titles");
        // The verb pieces expected: sepT gives the title with （可分）, sepF the plain title, and a
        // and b get 1 and 2; a single sepT piece gets the plain title, a noun lex gets the
        // noun-flexions title, and a lex without a suffix gets no chip.
        const QString t = S::current().verb_conjugation();
        QTest::newRow("four pieces")
            << "auf__Verb_sepT | auf__Verb_sepF | auf__Verb_a | auf__Verb_b"
            << QStringList({t + "（可分）", t, t + "1", t + "2"});
        QTest::newRow("one piece marked sepT") << "auf__Verb_sepT" << QStringList({t});
        QTest::newRow("noun") << "Haus__Subs" << QStringList({S::current().noun_flexions()});
        QTest::newRow("no forms") << "Haus" << QStringList();
    }

    void chipTitles()
    {
        QFETCH(QString, formLex);
        QFETCH(QStringList, titles);
        // Each row builds an entry with one part of speech, so the chips come from section 0.
        auto vm = page(entry(QStringLiteral(R"({"w":"x","pl":[{"POS":"VERB","formLex":"%1"}]})").arg(formLex)));
        QStringList shown;
        for (const QVariant &chip : vm->sections()->data(vm->sections()->index(0), WordPosSectionModel::ChipsRole).toList())
            shown << chip.toMap().value("title").toString();
        QCOMPARE(shown, titles);
    }

    void chipFetchesFormsAndOpensTheFormsPage()
    {
        const WordPtr word = entry(R"({"w":"gehen","_id":"de0001","pl":[{"POS":"VERB","formLex":"gehen__Verb"}]})");
        auto vm = page(word);
        // openForms(section, chip) pushes /word/forms with the entry, its part of speech and the
        // lex, and a word.forms request follows.
        vm->openForms(0, 0);
        QCOMPARE(Navigator::instance().paths(), QStringList({"/word/forms"}));
        const QVariantMap args = lastPushArguments();
        QCOMPARE(args.value("word").value<WordPtr>(), word);
        QCOMPARE(args.value("wordPos").value<WordPosPtr>(), word->pl().first());
        QCOMPARE(args.value("lex").toString(), QStringLiteral("gehen__Verb"));
        QTRY_COMPARE(svc().requestsFor(QStringLiteral("word.forms")).size(), 1);
        // Out-of-range taps do nothing.
        vm->openForms(0, 1);
        vm->openForms(3, 0);
        // Only the first push is on the stack.
        QCOMPARE(Navigator::instance().paths().size(), 1);
    }

    void tags_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("kindTag");
        QTest::newRow("noun with gender") << R"({"POS":"NOUN","gndr":"M/F"})"
                                          << S::current().masculine() + "/" + S::current().feminine();
        QTest::newRow("noun without gender shows none") << R"({"POS":"NOUN"})" << "";
        QTest::newRow("proper noun") << R"({"POS":"PROPN","gndr":"N"})" << S::current().neuter();
        QTest::newRow("verb") << R"({"POS":"VERB_I","gndr":"M"})" << S::current().VERB_I();
        QTest::newRow("unknown part of speech") << R"({"POS":"xyz"})" << S::current().POS_other();
    }

    void tags()
    {
        QFETCH(QString, pos);
        QFETCH(QString, kindTag);
        // The part is repeated and row 1 is checked, which proves that the entry-level plform
        // reaches a section other than the first.
        auto vm = page(entry(QStringLiteral(R"({"w":"x","plform":"Xe","pl":[%1,%1]})").arg(pos)));
        const QModelIndex second = vm->sections()->index(1);
        QCOMPARE(second.data(WordPosSectionModel::KindTagRole).toString(), kindTag);
        // The plural belongs to the entry: every part of speech shows it.
        QCOMPARE(second.data(WordPosSectionModel::PluralRole).toString(), QStringLiteral("Xe"));
    }

    void marksNoncountableAndPerfect()
    {
        // The first part carries unz, marks and perfectHS; the ADV part carries none, and the
        // entry has no plform, so its plural is empty.
        auto vm = page(entry(R"({"w":"x","pl":[{"POS":"NOUN","unz":true,"marks":["ugs.","oft"],"perfectHS":"sein"},{"POS":"ADV"}]})"));
        const QModelIndex first = vm->sections()->index(0);
        QVERIFY(first.data(WordPosSectionModel::NoncountableRole).toBool());
        QCOMPARE(first.data(WordPosSectionModel::MarksRole).toStringList(), QStringList({"ugs.", "oft"}));
        QCOMPARE(first.data(WordPosSectionModel::PerfectHSRole).toString(), QStringLiteral("sein"));
        const QModelIndex second = vm->sections()->index(1);
        QVERIFY(!second.data(WordPosSectionModel::NoncountableRole).toBool());
        QVERIFY(second.data(WordPosSectionModel::MarksRole).toStringList().isEmpty());
        QVERIFY(second.data(WordPosSectionModel::PluralRole).toString().isEmpty());
    }

    void explanationNumbers_data()
    {
        QTest::addColumn<QString>("eList");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("texts");
        // Numbers appear only when there are two or more explanations ("1.", "2."); a lone one
        // gets an empty number, a null text shows "-", and an empty or null list gives no
        // explanations.
        QTest::newRow("one") << R"([{"cn":"走"}])" << QStringList({""}) << QStringList({"走"});
        QTest::newRow("two") << R"([{"cn":"走"},{"cn":"去"}])" << QStringList({"1.", "2."}) << QStringList({"走", "去"});
        QTest::newRow("without text") << R"([{"cn":null}])" << QStringList({""}) << QStringList({"-"});
        QTest::newRow("empty list") << "[]" << QStringList() << QStringList();
        QTest::newRow("no list") << "null" << QStringList() << QStringList();
    }

    void explanationNumbers()
    {
        QFETCH(QString, eList);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, texts);
        auto vm = page(entry(QStringLiteral(R"({"w":"x","pl":[{"POS":"VERB","eList":%1}]})").arg(eList)));
        QStringList shownNumbers, shownTexts;
        for (const QVariant &e : explanationsOf(*vm, 0)) {
            shownNumbers << e.toMap().value("number").toString();
            shownTexts << e.toMap().value("text").toString();
        }
        QCOMPARE(shownNumbers, numbers);
        QCOMPARE(shownTexts, texts);
    }

    void explanationWordsAreTappable()
    {
        // Only the German inside the parentheses becomes tappable runs; the test expects "Fuß" and
        // "gehen" and not "zu".
        auto vm = page(entry(R"({"w":"x","pl":[{"POS":"VERB","eList":[{"cn":"走（zu Fuß gehen）"}]}]})"));
        QStringList words;
        for (const QVariant &run : explanationsOf(*vm, 0).first().toMap().value("runs").toList()) {
            if (run.toMap().value("kind").toInt() == TextRun::TapableWord)
                words << run.toMap().value("text").toString();
        }
        QCOMPARE(words, QStringList({"Fuß", "gehen"}));
        // A tapped explanation word opens its own word page with the source WORDPAGE-EXPLAIN.
        vm->tapExplanationWord(QStringLiteral("Fuß"));
        QCOMPARE(lastPushArguments().value("from").toString(), QStringLiteral("WORDPAGE-EXPLAIN"));
        QCOMPARE(lastPushArguments().value("word").value<WordPtr>()->w(), QStringLiteral("Fuß"));
    }

    void phrasesAndSentencesCollapseToFour_data()
    {
        QTest::addColumn<int>("phrases");
        QTest::addColumn<int>("sentences");
        QTest::addColumn<int>("collapsedRows");
        QTest::addColumn<bool>("collapsible");
        // Collapsed rows are the total of phrases and sentences capped at four, and collapsible
        // only when the total is above four; for example, 3 + 2 = 5 gives 4 rows, collapsible,
        // while 2 + 2 = 4 gives 4 rows, not collapsible.
        QTest::newRow("none") << 0 << 0 << 0 << false;
        QTest::newRow("four") << 2 << 2 << 4 << false;
        QTest::newRow("five") << 3 << 2 << 4 << true;
        QTest::newRow("sentences only") << 0 << 7 << 4 << true;
    }

    void phrasesAndSentencesCollapseToFour()
    {
        QFETCH(int, phrases);
        QFETCH(int, sentences);
        QFETCH(int, collapsedRows);
        QFETCH(bool, collapsible);
        auto vm = page(entry(QStringLiteral(R"({"w":"x","pl":[%1]})").arg(posWithRows("走", phrases, sentences))));
        QVariantMap e = explanationsOf(*vm, 0).first().toMap();
        QCOMPARE(e.value("rows").toList().size(), collapsedRows);
        QCOMPARE(e.value("collapsible").toBool(), collapsible);
        QVERIFY(!e.value("expanded").toBool());
        if (!collapsible)
            return;
        // Expanding has to send exactly one dataChanged for the section.
        QSignalSpy rows(vm->sections(), &QAbstractItemModel::dataChanged);
        // The arguments are section 0, explanation 0, expanded.
        vm->setExplanationExpanded(0, 0, true);
        e = explanationsOf(*vm, 0).first().toMap();
        // Expanded, every phrase and sentence shows; here 5 for the "five" row and 7 for
        // "sentences only".
        QCOMPARE(e.value("rows").toList().size(), phrases + sentences);
        QVERIFY(e.value("expanded").toBool());
        QCOMPARE(rows.count(), 1);
        // Phrases come first, then the sentences.
        QCOMPARE(e.value("rows").toList().last().toMap().value("cn").toString(),
                 QStringLiteral("句子%1").arg(sentences - 1));
        vm->setExplanationExpanded(0, 0, false);
        // Collapsing goes back to the four rows.
        QCOMPARE(explanationsOf(*vm, 0).first().toMap().value("rows").toList().size(), 4);
    }

    // The entry with its details after the brief one: the page keeps its sections and blocks.
    // A new entry with the same parts of speech tells the page only the rows and roles whose
    // values differ, so it keeps every block that shows the same; other parts make them anew.
    void aNewEntryWithTheSamePartsIsTakenInPlace_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("resets");
        // Per changed row: "row:role,role".
        QTest::addColumn<QStringList>("changes");
        const QString two = QStringLiteral(R"({"w":"x","pl":[%1,%2]})");
        // resets counts modelReset; the equal entry tells nothing, three phrases touch only row
        // 0's explanations, plform changes the plural of both rows while 来 instead of 去 changes
        // row 1's explanations too, and a different number of parts means one reset with no
        // dataChanged.
        QTest::newRow("an equal entry") << two.arg(posWithRows("走", 1, 0), posWithRows("去", 1, 0)) << 0 << QStringList();
        QTest::newRow("more rows in the first") << two.arg(posWithRows("走", 3, 0), posWithRows("去", 1, 0)) << 0
                                                << QStringList{QStringLiteral("0:%1").arg(WordPosSectionModel::ExplanationsRole)};
        QTest::newRow("a plural and a second text")
            << QStringLiteral(R"({"w":"x","plform":"xe","pl":[%1,%2]})").arg(posWithRows("走", 1, 0), posWithRows("来", 1, 0)) << 0
            << QStringList{QStringLiteral("0:%1").arg(WordPosSectionModel::PluralRole),
                           QStringLiteral("1:%1,%2").arg(WordPosSectionModel::PluralRole).arg(WordPosSectionModel::ExplanationsRole)};
        QTest::newRow("other parts of speech") << QStringLiteral(R"({"w":"x","pl":[%1]})").arg(posWithRows("走", 1, 0)) << 1 << QStringList();
    }

    void aNewEntryWithTheSamePartsIsTakenInPlace()
    {
        QFETCH(QString, next);
        QFETCH(int, resets);
        QFETCH(QStringList, changes);
        WordPosSectionModel sections({});
        const WordPtr first = entry(QStringLiteral(R"({"w":"x","pl":[%1,%2]})").arg(posWithRows("走", 1, 0), posWithRows("去", 1, 0)));
        // The first entry is set before the spies exist, so its own setup is not counted.
        sections.setWord(first);
        QSignalSpy reset(&sections, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&sections, &QAbstractItemModel::dataChanged);
        // The entry shown, given again, changes nothing.
        sections.setWord(first);
        QCOMPARE(changed.count(), 0);
        const WordPtr word = entry(next);
        sections.setWord(word);
        QCOMPARE(reset.count(), resets);
        QStringList told;
        for (const QList<QVariant> &signal : std::as_const(changed)) {
            // Each dataChanged covers a single row: its top-left and bottom-right rows are equal.
            QCOMPARE(signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row());
            QStringList roles;
            for (int role : signal.at(2).value<QList<int>>())
                roles << QString::number(role);
            told << QStringLiteral("%1:%2").arg(signal.at(0).toModelIndex().row()).arg(roles.join(','));
        }
        QCOMPARE(told, changes);
        // What the rows give is the new entry's.
        WordPosSectionModel fresh({});
        // A model fed the new entry directly is the reference: after the in-place update, every
        // role of every row must match it.
        fresh.setWord(word);
        QCOMPARE(sections.rowCount(), fresh.rowCount());
        for (int row = 0; row < fresh.rowCount(); ++row) {
            for (int role : sections.roleNames().keys())
                QCOMPARE(sections.data(sections.index(row), role), fresh.data(fresh.index(row), role));
        }
    }

    void explanationsOfOneTextShareTheirFlag()
    {
        // Sections 0 and 1 hold the text 走 and section 2 holds 去, each with five phrases, so all
        // are collapsible.
        auto vm = page(entry(QStringLiteral(R"({"w":"x","pl":[%1,%1,%2]})")
                                 .arg(posWithRows("走", 5, 0), posWithRows("去", 5, 0))));
        QSignalSpy changed(vm.get(), &WordPageViewModel::changed);
        QSignalSpy rows(vm->sections(), &QAbstractItemModel::dataChanged);
        // Expanding section 1 sets the flag for the text 走, so section 0 opens too, while section
        // 2 stays closed.
        vm->setExplanationExpanded(1, 0, true);
        QVERIFY(vm->showPhsSentsForE(QStringLiteral("走")));
        QVERIFY(explanationsOf(*vm, 0).first().toMap().value("expanded").toBool());
        QVERIFY(!explanationsOf(*vm, 2).first().toMap().value("expanded").toBool());
        QCOMPARE(rows.count(), 2); // the two sections holding that text, not the third
        // One changed signal on the page and two dataChanged signals, one for each section holding
        // 走.
        QCOMPARE(changed.count(), 1);
        // Storing the stored value changes nothing.
        vm->setShowPhsSentsForE(QStringLiteral("走"), true);
        QCOMPARE(changed.count(), 1);
        // An explanation without text reports the flag as off.
        QVERIFY(!vm->showPhsSentsForE(std::nullopt));
    }

    void sentenceWordsHighlightTheHeadword()
    {
        // The first sentence has German only and the second Chinese only.
        auto vm = page(entry(R"({"w":"gehen","pl":[{"POS":"VERB","eList":[{"cn":"走","sentList":[{"de":"Ich gehe heim."},{"cn":"只有中文"}]}]}]})"));
        const QVariantList rows = explanationsOf(*vm, 0).first().toMap().value("rows").toList();
        QStringList kinds;
        for (const QVariant &run : rows.first().toMap().value("de").toList()) {
            const QVariantMap r = run.toMap();
            if (r.value("kind").toInt() != TextRun::Plain)
                kinds << r.value("text").toString() + ":" + QString::number(r.value("kind").toInt());
        }
        // Non-plain runs are listed as text:kind; "gehe", the sentence's form of the headword,
        // gets a kind different from the other words.
        QCOMPARE(kinds, QStringList({"Ich:2", "gehe:3", "heim:2"}));
        // A sentence without Chinese gives an empty cn.
        QCOMPARE(rows.first().toMap().value("cn").toString(), QString());
        // A row without German shows an empty line.
        QCOMPARE(rows.last().toMap().value("de").toList().size(), 1);
        QCOMPARE(rows.last().toMap().value("de").toList().first().toMap().value("text").toString(), QString());
    }

    void entryWithoutPartsOfSpeech()
    {
        auto vm = page(entry(R"({"w":"x","pl":[]})"));
        QCOMPARE(vm->sections()->rowCount(), 0);
        vm->openForms(0, 0);
        vm->setExplanationExpanded(0, 0, true);
        // With no sections, taps at 0,0 push nothing and change nothing.
        QVERIFY(Navigator::instance().stack().empty());
    }

    // ---- Header ----

    void headerTexts()
    {
        // The display line is hy when given; the pronunciation is wrapped in slashes; without a
        // ttsId there is no audio.
        auto vm = page(entry(R"({"w":"gehen","hy":"ge|hen","lvl":"A1","proun":"ˈɡeːən","pl":[]})"));
        QCOMPARE(vm->displayLine(), QStringLiteral("ge|hen"));
        QCOMPARE(vm->level(), QStringLiteral("A1"));
        QCOMPARE(vm->pronunciation(), QStringLiteral("/ˈɡeːən/"));
        QVERIFY(!vm->hasAudio());
        QVERIFY(vm->showsPronunciationRow());
        auto audioOnly = page(entry(R"({"w":"x","proun":"","ttsId":"t","pl":[]})"));
        QVERIFY(audioOnly->pronunciation().isEmpty());
        // The row still shows for a ttsId even when the pronunciation is empty.
        QVERIFY(audioOnly->showsPronunciationRow());
    }

    // ---- Related words ----

    void relatedWords()
    {
        // Of the six items, the one without de, the number 5 and the one with an empty de are
        // dropped, leaving 3; a missing cn becomes "".
        auto vm = page(entry(R"({"w":"x","pl":[],"r":[{"cn":"无德语"},5,{"de":"Hund","cn":"狗"},{"de":"Katze","cn":""},{"de":"","cn":"空"},{"de":"Maus"}]})"));
        QVariantList shown = vm->relatedWords();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).toMap(), QVariantMap({{"de", "Hund"}, {"cn", "狗"}}));
        QCOMPARE(shown.at(1).toMap(), QVariantMap({{"de", "Katze"}, {"cn", ""}}));
        QCOMPARE(shown.at(2).toMap(), QVariantMap({{"de", "Maus"}, {"cn", ""}}));
        // The index counts the shown list, so 1 is Katze; in the raw list, index 1 is the number
        // 5.
        vm->openRelatedWord(1);
        QCOMPARE(lastPushArguments().value("word").value<WordPtr>()->w(), QStringLiteral("Katze"));
        QCOMPARE(lastPushArguments().value("from").toString(), QStringLiteral("WORDPAGE-RELATED"));
        // Index 3 is past the three shown words, so nothing is pushed.
        vm->openRelatedWord(3);
        QCOMPARE(Navigator::instance().stack().size(), std::size_t(1));
    }

    // ---- Search-word popup ----

    void sentenceWordAsksForTheSearchWordPopup()
    {
        auto vm = page(headwordOnly(QStringLiteral("gehen")));
        QSignalSpy asked(vm.get(), &WordPageViewModel::searchWordRequested);
        // A tapped sentence word emits searchWordRequested with the word and its caption, and the
        // page opens no ToastLayer popup itself.
        vm->tapSentenceWord(QStringLiteral("Hause"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(0).toString(), QStringLiteral("Hause"));
        QCOMPARE(asked.first().at(1).toString(), QStringLiteral("Hause") + S::current().detailed_explaination());
        QVERIFY(ToastLayer::instance().popups().isEmpty());
        // The page shows it for 6 s in a group of its own: another word replaces it.
        QCOMPARE(vm->property("searchWordPopupMs").toInt(), 6000);
        QVERIFY(!vm->property("searchWordGroup").toString().isEmpty());
        // The popup's group is non-empty and is not the dialog group.
        QVERIFY(vm->property("searchWordGroup").toString() != ToastLayer::dialogGroup());

        // Choosing the popup word opens its page with the source WORDPAGE-EXPLAIN.
        vm->openSearchWord(QStringLiteral("nach"));
        QCOMPARE(lastPushArguments().value("word").value<WordPtr>()->w(), QStringLiteral("nach"));
        QCOMPARE(lastPushArguments().value("from").toString(), QStringLiteral("WORDPAGE-EXPLAIN"));
    }

    // The keyboard on a sentence word: its popup first; the word page offered when that popup
    // still shows; the popup again once it has closed or shows another word.
    void keyboardOnASentenceWord()
    {
        auto vm = page(headwordOnly(QStringLiteral("gehen")));
        QSignalSpy asked(vm.get(), &WordPageViewModel::searchWordRequested);
        const std::size_t depth = Navigator::instance().stack().size();
        // Trace: the first activation asks for a popup; with "nach" showing, "Hause" asks again;
        // after closing, "Hause" asks a third time and pushes nothing; while "Hause" itself shows,
        // activating it pushes its page instead of asking.
        vm->activateSentenceWord(QStringLiteral("nach"));
        QCOMPARE(asked.size(), 1);
        vm->searchWordPopupShown(QStringLiteral("nach"));
        vm->activateSentenceWord(QStringLiteral("Hause"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.last().at(0).toString(), QStringLiteral("Hause"));
        vm->searchWordPopupClosed();
        vm->searchWordPopupShown(QStringLiteral("Hause"));
        vm->searchWordPopupClosed();
        vm->activateSentenceWord(QStringLiteral("Hause"));
        QCOMPARE(asked.size(), 3);
        QCOMPARE(Navigator::instance().stack().size(), depth);
        vm->searchWordPopupShown(QStringLiteral("Hause"));
        vm->activateSentenceWord(QStringLiteral("Hause"));
        QCOMPARE(asked.size(), 3);
        QCOMPARE(lastPushArguments().value("word").value<WordPtr>()->w(), QStringLiteral("Hause"));
        QCOMPARE(lastPushArguments().value("from").toString(), QStringLiteral("WORDPAGE-EXPLAIN"));
    }

    // ---- Audio ----

    void audioPlaysTheFetchedAddress()
    {
        auto vm = page(entry(R"({"w":"gehen","_id":"de0001","ttsId":"tts0001","pl":[]})"));
        QList<bool> loading;
        // The connection lives on vm, so it ends with the page; it logs loadingTTS at each changed
        // signal.
        connect(vm.get(), &WordPageViewModel::changed, vm.get(), [&] { loading << vm->loadingTTS(); });
        vm->playAudio();
        // loadingTTS turns on at once, before the address is fetched.
        QVERIFY(vm->loadingTTS());
        vm->playAudio(); // the icon is gone while loading: no second attempt
        QTRY_VERIFY(!vm->loadingTTS());
        // Exactly two changes: loading on, then off once playback has started.
        QCOMPARE(loading, QList<bool>({true, false}));
        QCOMPARE(m_audio.made, 1);
        QCOMPARE(m_audio.played.size(), 1);
        QVERIFY(m_audio.played.first().toString().endsWith(QStringLiteral("/tts/tts0001.wav")));
        QVERIFY(toastTexts().isEmpty());
        // One player, one played URL and one ttsUrl request: the second tap made no second
        // attempt.
        QCOMPARE(svc().requestsFor(QStringLiteral("word.ttsUrl")).size(), 1);
    }

    void audioWithoutAddressShowsTheNetworkToast()
    {
        // For the ttsId "unknown" the service gives no address, so nothing plays and the network
        // toast shows for 4000 ms.
        auto vm = page(entry(R"({"w":"x","ttsId":"unknown","pl":[]})"));
        runTask(vm->playTTS());
        QVERIFY(!vm->loadingTTS());
        QVERIFY(m_audio.played.isEmpty());
        const QList<ToastInfo> toasts = ToastLayer::instance().toasts();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().text, S::current().network_issue_please_check());
        QCOMPARE(toasts.first().durationMs, 4000);
    }

    void playbackThatFailsToStartSaysNothing()
    {
        // The fake reports that playback did not start.
        m_audio.starts = false;
        auto vm = page(entry(R"({"w":"gehen","ttsId":"tts0001","pl":[]})"));
        runTask(vm->playTTS());
        QVERIFY(!vm->loadingTTS());
        QCOMPARE(m_audio.played.size(), 1);
        // A failed start ends loading without a toast, unlike a missing address.
        QVERIFY(toastTexts().isEmpty());
    }
};

// QTEST_MAIN creates the application object and runs each private slot in turn.
QTEST_MAIN(TstWordPage)
#include "tst_word_page.moc"
