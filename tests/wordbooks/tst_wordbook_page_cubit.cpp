// The state of one wordbook's page: loading in chunks, sorting, selection, moving and removing.
#include "wordbook_fixture.h"

#include "app/app_root.h"

#include "features/user/wordbooks/bloc/wordbook_page_cubit.h"
#include "repositories/word_repository.h"
#include "support/unrecorded_lookups.h"

using namespace wordbooktest;
using testsupport::runTask;

// Registering std::optional<json::value> as a metatype lets QTest::addColumn and QFETCH carry the
// optional scripted reply in aChunkWithoutWordsLeavesTheOthersShown. An empty optional in that
// column means no reply is scripted.
Q_DECLARE_METATYPE(std::optional<boost::json::value>)

namespace {

// Keeps every recorded pageStatus in publication order, repeats included, so a comparison sees
// each page status the cubit published.
QList<ListPageState> pageStatuses(const std::vector<WordbookPageState> &states)
{
    QList<ListPageState> out;
    for (const auto &s : states)
        out.append(s.pageStatus);
    return out;
}

// Collapses only neighbouring equal statuses. For example, loading, loading, failed becomes
// loading, failed, but loading, succeeded, loading, succeeded stays four items, because each value
// differs from the one before it.
QList<NetworkStatus> statuses(const std::vector<WordbookPageState> &states)
{
    QList<NetworkStatus> out;
    for (const auto &s : states) {
        if (out.isEmpty() || out.constLast() != s.status)
            out.append(s.status);
    }
    return out;
}

// An entry with no word attached yields an empty string rather than being skipped, so positions in
// the result still line up with positions in the list.
QStringList headwords(const QList<WordbookWordPtr> &list)
{
    QStringList out;
    for (const auto &e : list)
        out.append(e->word() ? e->word()->w() : QString());
    return out;
}

// The date is dereferenced from IsoTime::parse without a check, so addedAt must be a parseable
// timestamp. The attached Word carries only its headword, which is all that sorting compares here.
WordbookWordPtr entry(const QString &w, const char *addedAt)
{
    auto e = std::make_shared<WordbookWord>(*IsoTime::parse(QString::fromLatin1(addedAt)));
    e->setWord(std::make_shared<Word>(w));
    return e;
}

} // namespace

// Each test gets a new WordRepository and WordbooksCubit from init(). The fixture is started once
// for the whole run, and each test seeds its own wordbook under a fresh name.
class TstWordbookPageCubit : public QObject
{
    Q_OBJECT

    Fixture f;
    // Created in init() and disposed in cleanup(). Every page cubit built by open() receives this
    // same repository.
    WordRepository *m_words = nullptr;
    // Pages take this list holder as their wordbook list. cleanup() resets it before the
    // repository is disposed.
    std::unique_ptr<WordbooksCubit> m_list;

    // The list holder loaded with the user's wordbooks; returns the one named.
    Wordbook loadList(const QString &name)
    {
        // Waits at most 10 seconds for the list to reach succeeded. qFatal ends the whole run if
        // loading fails or the name is absent, so callers never receive an empty wordbook.
        m_list->loadWordbooks();
        if (!QTest::qWaitFor([this] { return m_list->state().status == NetworkStatus::succeeded; }, 10000))
            qFatal("the list did not load");
        for (const Wordbook &w : m_list->state().wordbooks()) {
            if (w.name() == name)
                return w;
        }
        qFatal("no wordbook %s", qPrintable(name));
    }

    // The page is built from the wordbook exactly as the list holds it and shares m_list and
    // m_words. f.reset() runs after the list fetch, so a test's later fixture checks start from
    // what the page does.
    std::unique_ptr<WordbookPageCubit> open(const QString &name, const QStringList &ids)
    {
        f.seedWordbook(name, ids);
        const Wordbook wb = loadList(name);
        f.reset();
        return std::make_unique<WordbookPageCubit>(wb, m_list.get(), m_words);
    }

    // Puts the entries into the word store, as an earlier visit would have.
    void storeEntries(const QStringList &ids)
    {
        // Each id is stored with headword "Wort" + id and an empty pl array; for example, id
        // so00000 gives Wortso00000. Words found here let loadWords finish without a wordsDetails
        // request.
        for (const QString &id : ids)
            m_words->cacheWordInWordMap(Word::fromJSON(json::object{{"w", ("Wort" + id).toStdString()}, {"_id", id.toStdString()}, {"pl", json::array{}}}));
    }

    // The counter is never reset between tests, so names run wb1, wb2 and so on. loadList
    // therefore finds only the wordbook seeded by the current test.
    QString uniqueName() { return QStringLiteral("wb%1").arg(++m_counter); }
    int m_counter = 0;

private Q_SLOTS:
    void initTestCase() { f.start(); }
    void cleanupTestCase() { f.stop(); }
    void init()
    {
        f.reset();
        m_words = new WordRepository(testsupport::unrecordedLookups, AppRoot::instance().feedback(), nullptr);
        m_list = std::make_unique<WordbooksCubit>();
    }
    // The list holder goes first, then the repository is disposed.
    void cleanup()
    {
        m_list.reset();
        m_words->dispose();
    }

    void emptyWordbookLoadsWithoutACall()
    {
        // With no ids, loadWords still publishes loading and then normal, but it sends no
        // wordsDetails request.
        auto page = open(uniqueName(), {});
        StateRecorder<WordbookPageState> rec(*page);
        runTask(page->loadWords());
        QCOMPARE(pageStatuses(rec.states), (QList<ListPageState>{ListPageState::loading, ListPageState::normal}));
        QVERIFY(page->state().wordsDisplaying.isEmpty());
        QCOMPARE(f.requests("word.wordsDetails").size(), 0);
    }

    // Three stored words mean loadWords sends no request. The test also checks that the page shows
    // the wordbook's own entry objects, and that each entry's word is the same object as the one
    // in the repository's brief map.
    void wordsInTheStoreLoadWithoutACall()
    {
        const QStringList ids = f.addEntries(QStringLiteral("st"), 3);
        storeEntries(ids);
        auto page = open(uniqueName(), ids);
        StateRecorder<WordbookPageState> rec(*page);
        runTask(page->loadWords());
        QCOMPARE(pageStatuses(rec.states), (QList<ListPageState>{ListPageState::loading, ListPageState::normal}));
        QCOMPARE(page->state().wordsDisplaying.size(), 3);
        // The entries shown are the list's own, with the stored words attached.
        QCOMPARE(page->state().wordsDisplaying.at(0).get(), page->state().wordbook.wordMap().at(0).second.get());
        QCOMPARE(page->state().wordsDisplaying.at(0)->word().get(), m_words->wordIdBriefMap().find(ids.at(0))->get());
        QCOMPARE(f.requests("word.wordsDetails").size(), 0);
    }

    void missingWordsComeInChunksAndShowOnce()
    {
        // 801 unknown ids are requested in chunks of at most 800, so one chunk of 800 and one of
        // 1. The page status still passes loading and normal only once, not once per chunk.
        const QStringList ids = f.addEntries(QStringLiteral("mi"), 801);
        auto page = open(uniqueName(), ids);
        StateRecorder<WordbookPageState> rec(*page);
        runTask(page->loadWords());
        QCOMPARE(f.chunkSizes("word.wordsDetails", "deEntryIds"), (QList<int>{800, 1}));
        QCOMPARE(pageStatuses(rec.states), (QList<ListPageState>{ListPageState::loading, ListPageState::normal}));
        QCOMPARE(page->state().wordsDisplaying.size(), 801);
        QVERIFY(m_words->wordIdBriefMap().contains(ids.constLast()));
        // Newest first: the seeded wordbook added the first id last.
        QCOMPARE(page->state().wordsDisplaying.at(0)->word()->id(), std::optional<QString>(ids.at(0)));
    }

    void aFailedChunkFailsThePageButLaterChunksStillShow()
    {
        // The scripted INTERNAL error hits the first wordsDetails call, the chunk of 800. Only the
        // single word from the second chunk shows. The page publishes failed before it returns to
        // normal, and the network message appears as a toast.
        const QStringList ids = f.addEntries(QStringLiteral("fc"), 801);
        auto page = open(uniqueName(), ids);
        f.svc->script(QStringLiteral("word.wordsDetails"), standin::Fault::error(QStringLiteral("INTERNAL")));
        StateRecorder<WordbookPageState> rec(*page);
        runTask(page->loadWords());
        QCOMPARE(pageStatuses(rec.states),
                 (QList<ListPageState>{ListPageState::loading, ListPageState::failed, ListPageState::normal}));
        QCOMPARE(page->state().wordsDisplaying.size(), 1);
        QVERIFY(Fixture::toastTexts().contains(Fixture::networkMessage()));
    }

    // Ids the dictionary no longer has come back as no words: the words that loaded still show.
    void aChunkWithoutWordsLeavesTheOthersShown_data()
    {
        // The three rows cover: no scripted reply, so the service answers for an id it was never
        // given; a reply with an empty words array; and a reply with no words key at all.
        QTest::addColumn<std::optional<json::value>>("reply");
        QTest::newRow("unknown id") << std::optional<json::value>();
        QTest::newRow("empty words") << std::optional<json::value>(json::object{{"words", json::array{}}});
        QTest::newRow("no words") << std::optional<json::value>(json::object{});
    }
    void aChunkWithoutWordsLeavesTheOthersShown()
    {
        // The two known ids are in the store, so only nw-gone is requested, giving one chunk of
        // size 1. The page ends normal with both stored headwords, errorOccurred fires exactly
        // once, and no toast appears.
        QFETCH(std::optional<json::value>, reply);
        const QStringList known = f.addEntries(QStringLiteral("nw"), 2);
        storeEntries(known);
        auto page = open(uniqueName(), QStringList(known) << QStringLiteral("nw-gone"));
        if (reply)
            f.svc->script(QStringLiteral("word.wordsDetails"), standin::Fault::reply(*reply));
        QSignalSpy reported(page.get(), &StateHolderBase::errorOccurred);
        runTask(page->loadWords());
        QCOMPARE(f.chunkSizes("word.wordsDetails", "deEntryIds"), QList<int>{1});
        QCOMPARE(page->state().pageStatus, ListPageState::normal);
        QCOMPARE(headwords(page->state().wordsDisplaying), (QStringList{"Wort" + known.at(0), "Wort" + known.at(1)}));
        QCOMPARE(reported.count(), 1);
        QVERIFY(Fixture::toastTexts().isEmpty());
    }

    void aWordNotInTheWordbookIsStoredButNotShown()
    {
        // The reply also carries a word whose id is not in the wordbook. That word lands in the
        // repository's brief map but is not displayed.
        const QStringList ids = f.addEntries(QStringLiteral("ex"), 2);
        auto page = open(uniqueName(), {ids.at(0)});
        json::array words{json::object{{"w", "WortEins"}, {"_id", ids.at(0).toStdString()}, {"pl", json::array{}}},
                          json::object{{"w", "Fremd"}, {"_id", ids.at(1).toStdString()}, {"pl", json::array{}}}};
        f.svc->script(QStringLiteral("word.wordsDetails"), standin::Fault::reply(json::object{{"words", words}}));
        runTask(page->loadWords());
        QCOMPARE(headwords(page->state().wordsDisplaying), QStringList{QStringLiteral("WortEins")});
        QVERIFY(m_words->wordIdBriefMap().contains(ids.at(1)));
    }

    void loadWhileLoadingDoesNothing()
    {
        // The reply is delayed 100 ms so the first load is still in progress. QCoro::connect
        // starts that load without awaiting it. The second loadWords call during loading must send
        // nothing, so the request count stays 1.
        const QStringList ids = f.addEntries(QStringLiteral("ll"), 1);
        auto page = open(uniqueName(), ids);
        f.svc->script(QStringLiteral("word.wordsDetails"), {.delayMs = 100});
        QCoro::connect(page->loadWords(), page.get(), [] {});
        QCOMPARE(page->state().pageStatus, ListPageState::loading);
        runTask(page->loadWords());
        QTRY_COMPARE(page->state().pageStatus, ListPageState::normal);
        QCOMPARE(f.requests("word.wordsDetails").size(), 1);
    }

    // By date, newest comes first. The three entries from 2021-01-02 tie and fall back to headword
    // order, where Apfel < Zebra < apfel in code units. The 2020 entry zz comes last.
    void sorting_data()
    {
        QTest::addColumn<ListPageSortState>("sort");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("by date, equal dates by headword")
            << ListPageSortState::byDate
            << QStringList{QStringLiteral("neu"), QStringLiteral("Apfel"), QStringLiteral("Zebra"), QStringLiteral("apfel"),
                           QStringLiteral("\u00e4lter"), QStringLiteral("zz")};
        // By UTF-16 code units: upper case before lower case, umlauts after z.
        QTest::newRow("by alphabet")
            << ListPageSortState::byAlphabet
            << QStringList{QStringLiteral("Apfel"), QStringLiteral("Zebra"), QStringLiteral("apfel"), QStringLiteral("neu"),
                           QStringLiteral("zz"), QStringLiteral("\u00e4lter")};
    }
    void sorting()
    {
        QFETCH(ListPageSortState, sort);
        QFETCH(QStringList, expected);
        QList<WordbookWordPtr> list{entry(QStringLiteral("\u00e4lter"), "2021-01-01T00:00:00.000"),
                                    entry(QStringLiteral("apfel"), "2021-01-02T00:00:00.000"),
                                    entry(QStringLiteral("Zebra"), "2021-01-02T00:00:00.000"),
                                    entry(QStringLiteral("Apfel"), "2021-01-02T00:00:00.000"),
                                    entry(QStringLiteral("neu"), "2021-01-03T00:00:00.000"),
                                    entry(QStringLiteral("zz"), "2020-01-01T00:00:00.000")};
        // sortWords is static and reorders the given list in place, so the test needs no page or
        // service.
        WordbookPageCubit::sortWords(list, sort);
        QCOMPARE(headwords(list), expected);
    }

    void sortAndSelection()
    {
        const QStringList ids = f.addEntries(QStringLiteral("so"), 3);
        storeEntries(ids);
        auto page = open(uniqueName(), ids);
        runTask(page->loadWords());
        StateRecorder<WordbookPageState> rec(*page);
        // Choosing byDate again publishes no state at all, as the zero recorded states show. The
        // switch to byAlphabet then reorders the shown words.
        page->setNewSortState(ListPageSortState::byDate);
        QCOMPARE(rec.states.size(), std::size_t(0));
        page->setNewSortState(ListPageSortState::byAlphabet);
        QCOMPARE(headwords(page->state().wordsDisplaying),
                 (QStringList{QStringLiteral("Wortso00000"), QStringLiteral("Wortso00001"), QStringLiteral("Wortso00002")}));

        const Word &first = *page->state().wordsDisplaying.at(0)->word();
        // A toggle adds the word's id and a second toggle removes it. selectAllWords takes every
        // shown id, and switchToNormalMode both returns to normal and empties the selection.
        page->switchToEditMode();
        page->toggleSelectWord(first);
        QCOMPARE(page->state().wordIdsSelected, QSet<QString>{ids.at(0)});
        page->toggleSelectWord(first);
        QVERIFY(page->state().wordIdsSelected.isEmpty());
        page->selectAllWords();
        QCOMPARE(page->state().wordIdsSelected, QSet<QString>(ids.cbegin(), ids.cend()));
        page->switchToNormalMode();
        QCOMPARE(page->state().pageStatus, ListPageState::normal);
        QVERIFY(page->state().wordIdsSelected.isEmpty());
    }

    void movingInChunksToastsAndClearsOnce()
    {
        // 2000 ids give move chunks of 800, 800 and 400. The target wordbook is seeded empty and
        // loaded separately, and a second f.reset() keeps its fetch out of later checks.
        const QStringList ids = f.addEntries(QStringLiteral("mv"), 2000);
        storeEntries(ids);
        const QString targetName = uniqueName();
        f.seedWordbook(targetName, {});
        auto page = open(uniqueName(), ids);
        const Wordbook target = loadList(targetName);
        f.reset();
        runTask(page->loadWords());
        page->switchToEditMode();
        page->selectAllWords();
        StateRecorder<WordbookPageState> rec(*page);
        // The timeout is raised to 60 seconds because three chunked calls run in sequence.
        runTask(page->moveToWordbook(page->state().wordIdsSelected, target.id()), 60000);
        QCOMPARE(f.chunkSizes("user.wordbook.moveWordsToWordbook", "wordIds"), (QList<int>{800, 800, 400}));
        // The three chunks produce one success toast, lasting 2000 ms, not one toast per chunk.
        QCOMPARE(Fixture::toastTexts(), QStringList{S::current().moved_successfuly()});
        QCOMPARE(Fixture::toastDuration(S::current().moved_successfuly()), 2000);
        int clearings = 0;
        // Counts each step from a non-empty to an empty selection across the recorded states.
        // Exactly one such step means the selection was cleared once, after the last chunk.
        for (std::size_t i = 1; i < rec.states.size(); ++i)
            clearings += !rec.states[i - 1].wordIdsSelected.isEmpty() && rec.states[i].wordIdsSelected.isEmpty();
        QCOMPARE(clearings, 1);
        // The list took the reply, and the page reloads without the moved words: editing ends.
        QTRY_COMPARE(page->state().pageStatus, ListPageState::normal);
        QVERIFY(page->state().wordsDisplaying.isEmpty());
        // The list holder took the move reply, so the target's count in the list is 2000.
        for (const Wordbook &w : m_list->state().wordbooks()) {
            if (w.id() == target.id())
                QCOMPARE(w.wordCount(), 2000);
        }
        const auto first = f.requests("user.wordbook.moveWordsToWordbook").at(0).params();
        QCOMPARE(textOf(first.at("wordbookFromId")), page->state().wordbook.id());
        QCOMPARE(textOf(first.at("wordbookToId")), target.id());
    }

    void aFailedMiddleChunkStillEndsWithTheLastReply()
    {
        // 1700 ids give removal chunks of 800, 800 and 100.
        const QStringList ids = f.addEntries(QStringLiteral("fm"), 1700);
        storeEntries(ids);
        auto page = open(uniqueName(), ids);
        runTask(page->loadWords());
        page->switchToEditMode();
        page->selectAllWords();
        // The second call fails; the first and third go through.
        StateRecorder<WordbookPageState> rec(*page);
        int calls = 0;
        // The counter increases for every request the service receives after this connection, and
        // the script is set when the second request arrives.
        QObject::connect(f.svc.get(), &standin::StandinService::requestReceived, page.get(), [&](int) {
            if (++calls == 2)
                f.svc->script(QStringLiteral("user.wordbook.removeWordsFromWordbook"), standin::Fault::error(QStringLiteral("INTERNAL")));
        });
        runTask(page->removeFromWordbook(page->state().wordIdsSelected), 60000);
        QCOMPARE(f.chunkSizes("user.wordbook.removeWordsFromWordbook", "wordIds"), (QList<int>{800, 800, 100}));
        // After collapsing repeats, the statuses read loading, failed, succeeded. The final status
        // comes from the last chunk's reply even though a middle chunk failed. Both the network
        // message and the removal toast appear.
        QCOMPARE(statuses(rec.states), (QList<NetworkStatus>{NetworkStatus::loading, NetworkStatus::failed, NetworkStatus::succeeded}));
        QVERIFY(Fixture::toastTexts().contains(Fixture::networkMessage()));
        QVERIFY(Fixture::toastTexts().contains(S::current().removed_successfully()));
        // Still editing: the 800 ids of the failed chunk remain.
        QTRY_COMPARE(page->state().wordsDisplaying.size(), 800);
        QCOMPARE(page->state().pageStatus, ListPageState::editing);
    }

    void emptySelectionsSucceedWithoutACall()
    {
        // Empty id sets still publish loading and then succeeded for each operation, but they send
        // no request and show no toast.
        auto page = open(uniqueName(), {});
        StateRecorder<WordbookPageState> rec(*page);
        runTask(page->removeFromWordbook({}));
        runTask(page->moveToWordbook({}, QStringLiteral("x")));
        QCOMPARE(statuses(rec.states), (QList<NetworkStatus>{NetworkStatus::loading, NetworkStatus::succeeded,
                                                             NetworkStatus::loading, NetworkStatus::succeeded}));
        QCOMPARE(f.requests("user.wordbook.removeWordsFromWordbook").size(), 0);
        QCOMPARE(f.requests("user.wordbook.moveWordsToWordbook").size(), 0);
        QVERIFY(Fixture::toastTexts().isEmpty());
    }

    void aMoveReplyWithoutWordbooksFails()
    {
        // A move reply with an empty wordbooks array ends failed, with no toast, and keeps the one
        // selected id. selectAllWords works here without switching to edit mode first.
        const QStringList ids = f.addEntries(QStringLiteral("mf"), 1);
        storeEntries(ids);
        auto page = open(uniqueName(), ids);
        runTask(page->loadWords());
        page->selectAllWords();
        f.svc->script(QStringLiteral("user.wordbook.moveWordsToWordbook"), standin::Fault::reply(json::object{{"wordbooks", json::array{}}}));
        runTask(page->moveToWordbook(page->state().wordIdsSelected, QStringLiteral("other")));
        QCOMPARE(page->state().status, NetworkStatus::failed);
        QVERIFY(Fixture::toastTexts().isEmpty());
        QCOMPARE(page->state().wordIdsSelected.size(), 1);
    }

    void removingInEditingModeKeepsEditingWhileWordsRemain()
    {
        // Removing one of three words while editing leaves two shown. The page stays in edit mode
        // with the selection cleared, and the reload is served from the store without a
        // wordsDetails call. Removing the rest ends editing and returns the page to normal.
        const QStringList ids = f.addEntries(QStringLiteral("re"), 3);
        storeEntries(ids);
        auto page = open(uniqueName(), ids);
        runTask(page->loadWords());
        page->switchToEditMode();
        page->selectWord(*m_words->wordIdBriefMap().find(ids.at(0))->get());
        runTask(page->removeFromWordbook(page->state().wordIdsSelected));
        QTRY_COMPARE(page->state().wordsDisplaying.size(), 2);
        QCOMPARE(page->state().pageStatus, ListPageState::editing);
        QVERIFY(page->state().wordIdsSelected.isEmpty());
        // A reload from the store made no call.
        QCOMPARE(f.requests("word.wordsDetails").size(), 0);

        page->selectAllWords();
        runTask(page->removeFromWordbook(page->state().wordIdsSelected));
        QTRY_COMPARE(page->state().pageStatus, ListPageState::normal);
        QVERIFY(page->state().wordsDisplaying.isEmpty());
    }

    void editingReloadKeepsTheSelection()
    {
        // A new list fetch produces new entry objects, which the pointer check confirms. The page
        // reloads while staying in edit mode and keeps the selected id.
        const QStringList ids = f.addEntries(QStringLiteral("ke"), 2);
        storeEntries(ids);
        auto page = open(uniqueName(), ids);
        runTask(page->loadWords());
        page->switchToEditMode();
        page->selectWord(*m_words->wordIdBriefMap().find(ids.at(1))->get());
        // A fresh list (a refetch) holds a new copy of the wordbook: the page reloads.
        const WordbookWord *before = page->state().wordsDisplaying.at(0).get();
        m_list->loadWordbooks();
        QTRY_VERIFY(page->state().wordsDisplaying.size() == 2 && page->state().wordsDisplaying.at(0).get() != before);
        QCOMPARE(page->state().pageStatus, ListPageState::editing);
        QCOMPARE(page->state().wordIdsSelected, QSet<QString>{ids.at(1)});
    }

    void closedPagePublishesNothingButTheListStillLearns()
    {
        // The removal is delayed so that close() runs while it is in flight. Afterwards the page
        // publishes nothing: its status stays loading, its selection keeps both ids, and no toast
        // appears. The list holder still applies the reply, so the last wordbook in the list drops
        // to 0 words.
        const QStringList ids = f.addEntries(QStringLiteral("cl"), 2);
        storeEntries(ids);
        auto page = open(uniqueName(), ids);
        runTask(page->loadWords());
        page->selectAllWords();
        f.svc->script(QStringLiteral("user.wordbook.removeWordsFromWordbook"), {.delayMs = 100});
        auto task = page->removeFromWordbook(page->state().wordIdsSelected);
        page->close();
        // Closing drops every listener; what shows a publication now is the signal and the state.
        QSignalSpy published(page.get(), &StateHolderBase::stateChanged);
        runTask(std::move(task));
        QCOMPARE(published.count(), 0);
        QCOMPARE(page->state().status, NetworkStatus::loading);
        QCOMPARE(page->state().wordIdsSelected.size(), 2);
        QVERIFY(Fixture::toastTexts().isEmpty());
        QTRY_COMPARE(m_list->state().wordbooks().constLast().wordCount(), 0);
    }

    // The list dropped with its user takes the page's wordbook along; a move that answers later
    // hands the former user's wordbooks to no one.
    void aWordbookGoneWithItsUserLeavesNothingOnThePage()
    {
        // switchUser(false) clears the page's wordbook id, its shown words and its selection, and
        // sets it back to normal. The delayed move reply arriving later sends no further request
        // and leaves the list empty with status initial.
        const QStringList ids = f.addEntries(QStringLiteral("gu"), 2);
        storeEntries(ids);
        auto page = open(uniqueName(), ids);
        runTask(page->loadWords());
        page->switchToEditMode();
        page->selectAllWords();
        f.svc->script(QStringLiteral("user.wordbook.moveWordsToWordbook"), {.delayMs = 100});
        auto move = page->moveToWordbook(page->state().wordIdsSelected, m_list->state().wordbooks().at(0).id());

        m_list->switchUser(false);
        QVERIFY(page->state().wordbook.id().isEmpty());
        QVERIFY(page->state().wordsDisplaying.isEmpty());
        QVERIFY(page->state().wordIdsSelected.isEmpty());
        QCOMPARE(page->state().pageStatus, ListPageState::normal);

        runTask(std::move(move));
        QCOMPARE(f.requests("user.wordbook.moveWordsToWordbook").size(), 1);
        QVERIFY(m_list->state().wordbooks().isEmpty());
        QCOMPARE(m_list->state().status, NetworkStatus::initial);
        QVERIFY(page->state().wordsDisplaying.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstWordbookPageCubit)
#include "tst_wordbook_page_cubit.moc"
