// The search page's rows and edits against the stand-in service: the translate-row decision while
// idle and busy, the lower-cased lookup, the clear button and the recent lookups.
#include "services/support/run_task.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/page_stack_reset.h"
#include "support/doubles/service_core.h"

#include "common/overlay/toast_layer.h"
#include "features/search/page/search_page_state.h"
#include "i18n/s.h"
#include "platform/app_paths.h"
#include "platform/frame_scheduler.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/user_repository.h"
#include "repositories/word_repository.h"
#include "support/unrecorded_lookups.h"
#include "routers/navigator.h"
#include "app/routes.h"
#include "services/network/secret_store.h"
#include "services/network/ov_core.h"

#include "standin_service.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

namespace {

// "T:<text>" for the translate row, the headword for an entry row.
QStringList rowsOf(const SearchPageState &state)
{
    // Reads rows through the model's roles, as a view would, so these checks also cover data().
    QStringList out;
    for (int i = 0; i < state.rowCount(); ++i) {
        const QModelIndex at = state.index(i);
        const QString text = at.data(SearchPageState::TextRole).toString();
        out << (at.data(SearchPageState::KindRole).toString() == u"translate" ? "T:" + text : text);
    }
    return out;
}

} // namespace

class TstSearchPageState : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Started on a free port in initTestCase. init clears its recorded requests and scripted
    // delays, so each slot sees only its own.
    std::unique_ptr<standin::StandinService> m_svc;
    // A new repository per slot, made in init with this object as parent and disposed in cleanup,
    // so cached answers never carry over between slots. The signed-in user and its lookup records
    // do carry over.
    WordRepository *m_words = nullptr;

    UserRepository &users() { return UserRepository::instance(); }
    QStringList lookupTexts()
    {
        QStringList out;
        // The text of each word.lookup request, in the order sent, so rowsForAnAnswer can check
        // what was asked and how it was cased.
        for (const auto &r : m_svc->requestsFor(QStringLiteral("word.lookup")))
            out << QString::fromStdString(std::string(r.params().at("text").as_string()));
        return out;
    }
    // Waits up to 10 s for the repository to stop fetching. It returns false on timeout, so
    // callers wrap it in QVERIFY.
    bool settled() { return QTest::qWaitFor([this] { return !m_words->fetchingWordList(); }, 10000); }
    // Types text and waits for its answer.
    void type(SearchPageState &state, const QString &text)
    {
        state.edit(text);
        // The search bar text follows the edit later, not within the same call, so it is waited
        // for before the answer is.
        QTRY_COMPARE(state.searchBarText(), text);
        QVERIFY(settled());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Keeps QStandardPaths away from the user's own folders; app paths and preferences then
        // live in the temporary directory.
        QStandardPaths::setTestModeEnabled(true);
        AppPaths::install(std::make_unique<AppPaths>(m_dir.path()));
        Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini"))));
        runTask(S::load(QStringLiteral("en")));
        m_svc = std::make_unique<standin::StandinService>();
        // Port 0 lets the system pick a port. The API base URL is pointed at m_svc->url() only
        // after the service core is installed.
        QVERIFY(m_svc->listen(0));
        testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
        Settings::instance().setApiBaseUrl(QUrl(m_svc->url()));
        Routes::initRoutes();
        // A signed-in user is needed because recent lookups are read from users().me().
        runTask(users().signIn());
        QVERIFY(users().me());
    }

    void init()
    {
        m_words = new WordRepository(testsupport::unrecordedLookups, AppRoot::instance().feedback(), this);
        // The shared navigator starts each slot at its first page, so a translate-row tap leaves
        // exactly one path on it.
        popToFirstPage();
        m_svc->clearRequests();
        m_svc->clearScripts();
    }

    void cleanup() { m_words->dispose(); }

    void cleanupTestCase()
    {
        // Passing nullptr undoes the installs made in initTestCase.
        AppPaths::install(nullptr);
        Preferences::install(nullptr);
    }

    // The lookup text is the typed text lower-cased, and an exact headword matches regardless of
    // case, so GeHEN shows no translate row. The sentence is 56 characters, over 50, so no request
    // is sent and the translate row is the only row.
    void rowsForAnAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lookups");
        QTest::addColumn<QStringList>("head"); // the first rows

        QTest::newRow("exact headword: no translate row")
            << "gehen" << QStringList{"gehen"} << QStringList{"gehen"};
        QTest::newRow("exact headword in other capitals, looked up lower-cased")
            << "GeHEN" << QStringList{"gehen"} << QStringList{"gehen"};
        QTest::newRow("no exact headword: translate row first")
            << "Geh" << QStringList{"geh"} << QStringList{"T:Geh", "gehen"};
        QTest::newRow("empty answer: the translate row alone")
            << "Qwxz" << QStringList{"qwxz"} << QStringList{"T:Qwxz"};
        const QString sentence = QStringLiteral("Ich gehe heute mit meinem Freund in die Stadt und danach");
        QTest::newRow("over 50 letters: no request, the translate row alone")
            << sentence << QStringList{} << QStringList{"T:" + sentence};
    }

    void rowsForAnAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, lookups);
        QFETCH(QStringList, head);
        SearchPageState state(*m_words, users());
        // Checks the model's signals and indexes for consistency through every change the slot
        // makes.
        QAbstractItemModelTester tester(&state);
        type(state, typed);
        QCOMPARE(lookupTexts(), lookups);
        const QStringList rows = rowsOf(state);
        QCOMPARE(rows.mid(0, head.size()), head);
        // When the translate row stands alone, no entry rows may follow it.
        if (head.size() == 1 && head.first().startsWith("T:"))
            QCOMPARE(rows.size(), 1);
        QCOMPARE(state.showsTranslateRow(), head.first().startsWith("T:"));
    }

    void whileBusyTheDecisionStandsWithTheNewestText()
    {
        SearchPageState state(*m_words, users());
        type(state, QStringLiteral("geh"));
        const QStringList before = rowsOf(state);
        QCOMPARE(before.value(0), QStringLiteral("T:geh"));

        // A 300 ms delay keeps the next lookup in flight, so the rows can be read while the
        // repository is busy.
        m_svc->script(QStringLiteral("word.lookup"), {.delayMs = 300});
        state.edit(QStringLiteral("gehen"));
        QTRY_COMPARE(state.searchBarText(), QStringLiteral("gehen"));
        QVERIFY(m_words->fetchingWordList());
        QStringList during = before;
        during[0] = QStringLiteral("T:gehen");
        // While busy, the old entry rows stay and only the translate row takes the newest text.
        // Once the answer lands, the exact match "gehen" removes that row.
        QCOMPARE(rowsOf(state), during);

        QVERIFY(settled());
        QCOMPARE(rowsOf(state).value(0), QStringLiteral("gehen"));
        QVERIFY(!state.showsTranslateRow());
    }

    void editsChangeRowsOneByOne()
    {
        SearchPageState state(*m_words, users());
        type(state, QStringLiteral("geh"));
        QSignalSpy reset(&state, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&state, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&state, &QAbstractItemModel::rowsRemoved);
        // The delay holds the answer back, so the only change seen is the one the edit itself
        // makes.
        m_svc->script(QStringLiteral("word.lookup"), {.delayMs = 200});
        state.edit(QStringLiteral("gehe"));
        QTRY_COMPARE(state.searchBarText(), QStringLiteral("gehe"));
        // Only the translate row's text changed: one row updated in place.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toModelIndex().row(), 0);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(reset.count(), 0);
    }

    void clearButtonEmptiesTheFieldAndShowsRecentLookups()
    {
        SearchPageState state(*m_words, users());
        type(state, QStringLiteral("gehen"));
        QVERIFY(!state.showsRecentLookups());
        QSignalSpy field(&state, &SearchPageState::fieldTextChanged);
        state.clear();
        // clear() empties the field only on the next frame. QTRY waits for that, and
        // fieldTextChanged fires exactly once.
        QCOMPARE(state.fieldText(), QStringLiteral("gehen")); // not before the next frame
        QTRY_COMPARE(state.fieldText(), QString());
        QCOMPARE(field.count(), 1);
        QVERIFY(state.showsRecentLookups());
        // The lookup list is dropped, so the rows fall back to the recent lookups.
        QVERIFY(!m_words->hasWordLookupList());
        QCOMPARE(state.searchBarText(), QString());
    }

    void translateRowOpensTheTranslationWithTheTextAsTyped()
    {
        SearchPageState state(*m_words, users());
        // The translation receives the text as typed, capitals kept, although the lookup itself is
        // lower-cased.
        type(state, QStringLiteral("Wie Geht Es Dir"));
        QCOMPARE(rowsOf(state).value(0), QStringLiteral("T:Wie Geht Es Dir"));
        state.tapTranslateRow();
        QCOMPARE(Navigator::instance().paths(), QStringList{"/translated"});
        QCOMPARE(Navigator::instance().stack().back().arguments.toString(), QStringLiteral("Wie Geht Es Dir"));
    }

    void recentLookupsShowKnownEntriesAndFetchTheOthers()
    {
        // Records are kept newest first, so de0001, recorded last, is value(0).
        runTask(users().recordWordLookup(QStringLiteral("de0010"), QStringLiteral("SEARCH")));
        runTask(users().recordWordLookup(QStringLiteral("de0001"), QStringLiteral("SEARCH")));
        QCOMPARE(users().me()->lookupRecords().value(0).wordId, QStringLiteral("de0001"));
        // Only the older one is known here.
        m_words->cacheWordInWordMap(Word::fromJSON(boost::json::object{{"w", "Haus"}, {"_id", "de0010"}, {"pl", boost::json::array{}}}));
        m_svc->clearRequests();

        SearchPageState state(*m_words, users());
        QVERIFY(state.showsRecentLookups());
        // At first only the cached de0010 (Haus) shows. One wordsDetails request then fetches
        // de0001, and gehen appears above Haus in record order.
        QCOMPARE(rowsOf(state), QStringList{"Haus"});
        QTRY_COMPARE(rowsOf(state), (QStringList{"gehen", "Haus"}));
        QCOMPARE(m_svc->requestsFor(QStringLiteral("word.wordsDetails")).size(), 1);
        // Each recent-lookup row also carries its record, as a map.
        const QVariantMap record = state.index(0).data(SearchPageState::LookupRecordRole).toMap();
        QCOMPARE(record.value("wordId").toString(), QStringLiteral("de0001"));
    }

    // The rows are built again only for a store change they read: the result list, or an entry
    // of the recent lookups shown.
    void rowsFollowOnlyWhatTheyShow_data()
    {
        QTest::addColumn<bool>("results");    // showing a result list, else the recent lookups
        QTest::addColumn<QString>("detailsOf"); // the entry whose details are fetched
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("results, another entry") << true << "de0013" << false;
        QTest::newRow("results, an entry in the list: the rows hold their own") << true << "de0001" << false;
        QTest::newRow("recent lookups, another entry") << false << "de0013" << false;
        QTest::newRow("recent lookups, an entry shown") << false << "de0010" << true;
    }
    void rowsFollowOnlyWhatTheyShow()
    {
        QFETCH(bool, results);
        QFETCH(QString, detailsOf);
        QFETCH(bool, rebuilt);
        runTask(users().recordWordLookup(QStringLiteral("de0001"), QStringLiteral("SEARCH")));
        runTask(users().recordWordLookup(QStringLiteral("de0010"), QStringLiteral("SEARCH")));
        // Every recent lookup known, so none is asked for again.
        WordRepository::WordIds recent;
        for (const MeLookupRecord &record : users().me()->lookupRecords())
            recent.append(record.wordId);
        QVERIFY(!recent.contains(QStringLiteral("de0013")));
        // Details for every recent id are fetched before the state is built, so building it starts
        // no fetch that could emit rowsRebuilt.
        runTask(m_words->fetchWordDetailsForIds(recent));
        SearchPageState state(*m_words, users());
        if (results)
            type(state, QStringLiteral("geh"));
        const QStringList before = rowsOf(state);
        QCOMPARE(before.contains(QStringLiteral("Haus")), !results);
        QVERIFY(before.contains(QStringLiteral("gehen")));
        QSignalSpy rebuilds(&state, &SearchPageState::rowsRebuilt);

        const WordPosPtr noun = WordPos::fromJSON(boost::json::object{{"POS", "NOUN"}});
        // A forms fetch changes the store, but no row reads forms, so no case may count a rebuild
        // from it.
        runTask(m_words->fetchFormsForWordPosIfNeeded(noun, QStringLiteral("Haus__Subs")));
        const WordPtr brief = Word::fromJSON(boost::json::object{
            {"w", "?"}, {"_id", detailsOf.toStdString()}, {"pl", boost::json::array{}}});
        // Fetching details for detailsOf changes one entry. The rows are rebuilt only when the
        // recent lookups are shown and that entry is one of them (de0010, Haus). A result list
        // keeps its own Word objects, so even de0001 leaves it alone.
        runTask(m_words->fetchWordDetails(brief, std::nullopt));
        QVERIFY(m_words->wordWDetailsMap().size() == 1);
        QCOMPARE(rebuilds.count(), rebuilt ? 1 : 0);
        QCOMPARE(rowsOf(state), before);
        if (rebuilt) {
            // The rebuilt row keeps its text but now points at the repository's brief entry for
            // that id.
            const int row = int(before.indexOf(QStringLiteral("Haus")));
            QCOMPARE(state.index(row).data(SearchPageState::WordRole).value<WordPtr>(),
                     *m_words->wordIdBriefMap().find(detailsOf));
        }
    }

    // The bound is 5000 UTF-16 units. In the last row, 4999 'c' are followed by an emoji taking
    // units 4999 and 5000; a cut at 5000 would split the pair, so the cut falls at 4999. In the
    // third row the field already holds the bound, so the extra character is dropped and the field
    // gets the bound text back.
    void aTextBeyondTheBoundIsCutAndSaidSo_data()
    {
        QTest::addColumn<QString>("before"); // the field's text before the edit
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString bound(5000, u'a');
        QTest::newRow("at the bound: kept whole") << QString() << bound << bound;
        QTest::newRow("a 1 MB paste: its first 5000") << QStringLiteral("Haus") << QString(1000000, u'b')
                                                      << QString(5000, u'b');
        QTest::newRow("one more at the bound: the field gets the bound text back")
            << bound << bound + u'x' << bound;
        QTest::newRow("no half of a surrogate pair")
            << QString() << QString(4999, u'c') + QString::fromUcs4(U"\U0001F600") + u'd'
            << QString(4999, u'c');
    }

    void aTextBeyondTheBoundIsCutAndSaidSo()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // A row counts as cut when the kept text is shorter than the typed text.
        const bool cut = kept.size() < typed.size();
        // Earlier slots may leave toasts open, and the count below must see only this edit's
        // toast.
        ToastLayer::instance().closeAll();
        SearchPageState state(*m_words, users());
        if (!before.isEmpty())
            type(state, before);
        QSignalSpy field(&state, &SearchPageState::fieldTextChanged);

        state.edit(typed);
        // Unlike clear(), the cut text is in the field at once. fieldTextChanged fires once, even
        // when the kept text equals the text before the edit.
        QCOMPARE(state.fieldText(), kept);
        QCOMPARE(field.count(), 1);
        QTRY_COMPARE(state.searchBarText(), kept);
        QVERIFY(settled());
        QCOMPARE(rowsOf(state).value(0), "T:" + kept);
        const QList<ToastInfo> toasts = ToastLayer::instance().toasts();
        QCOMPARE(toasts.size(), cut ? 1 : 0);
        if (cut)
            QCOMPARE(toasts.first().text, S::current().text_too_long_first_5000_characters_kept());
        state.tapTranslateRow();
        // The translation is opened with the kept text, not the typed one.
        QCOMPARE(Navigator::instance().stack().back().arguments.toString(), kept);
    }

    // The first state is destroyed at the end of the block. The repository still holds the empty
    // answer for qwxz, and a new state over it shows a translate row with empty text as its only
    // row.
    void reopeningOverAnEmptyAnswerShowsAnEmptyTranslateRow()
    {
        {
            SearchPageState first(*m_words, users());
            type(first, QStringLiteral("Qwxz"));
        }
        SearchPageState again(*m_words, users());
        QCOMPARE(rowsOf(again), QStringList{"T:"});
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order; the
// moc include is needed because the class is declared in this .cpp file.
QTEST_MAIN(TstSearchPageState)
#include "tst_search_page_state.moc"
