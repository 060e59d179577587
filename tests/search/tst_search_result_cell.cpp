// The rules of the result row: tag, explanation, noun row, form chips and where taps lead.
#include "services/support/run_task.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/page_stack_reset.h"
#include "support/doubles/service_core.h"

#include "features/search/widgets/search_result_word_cell_model.h"
#include "i18n/s.h"
#include "platform/app_paths.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/word_repository.h"
#include "support/unrecorded_lookups.h"
#include "routers/navigator.h"
#include "app/routes.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"

#include "cell_cases.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <boost/json/parse.hpp>

using namespace testsupport;

namespace {

// Parses the JSON text and builds a Word from it, so tests can write words as literals.
WordPtr wordFrom(const char *json)
{
    return Word::fromJSON(boost::json::parse(json));
}

// Collects each chip's lex in the order describe() lists the chips, so a test can compare the
// whole chip row with one list.
QStringList chipLexes(const SearchResultWordCellModel::Content &c)
{
    QStringList out;
    for (const auto &chip : c.chips)
        out << chip.lex;
    return out;
}

// The same walk as chipLexes, but over the chip titles shown to the user.
QStringList chipTitles(const SearchResultWordCellModel::Content &c)
{
    QStringList out;
    for (const auto &chip : c.chips)
        out << chip.title;
    return out;
}

} // namespace

class TstSearchResultCell : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Listens on a port the system picks; its URL becomes the API base URL, so the repository's
    // word.forms requests land here.
    std::unique_ptr<standin::StandinService> m_svc;
    // Freed through its QObject parent, this test object; every test that builds a cell shares it.
    WordRepository *m_repo = nullptr;

private Q_SLOTS:
    // Order matters here. Paths and preferences are installed before the strings load, and the
    // service listens before its URL becomes the base. The core is initialised and signed in
    // anonymously before any test runs, and routes are registered before a tap pushes /word.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppPaths::install(std::make_unique<AppPaths>(m_dir.path()));
        Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini"))));
        runTask(S::load(QStringLiteral("en")));
        m_svc = std::make_unique<standin::StandinService>();
        QVERIFY(m_svc->listen(0));
        testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
        Settings::instance().setApiBaseUrl(QUrl(m_svc->url()));
        OVCore::instance().init({{QStringLiteral("timeout"), 10000}});
        runTask(OVCore::instance().auth()->signInAnonymously());
        Routes::initRoutes();
        m_repo = new WordRepository(testsupport::unrecordedLookups, AppRoot::instance().feedback(), this);
    }

    // Each test starts with one page on the stack, which the depth checks against 1 rely on.
    void init() { popToFirstPage(); }

    // Uninstalls paths and preferences so nothing refers to the temporary directory after it goes.
    void cleanupTestCase()
    {
        AppPaths::install(nullptr);
        Preferences::install(nullptr);
    }

    void describesTheRow_data()
    {
        QTest::addColumn<CellCase>("c");
        for (const CellCase &c : cellCases())
            QTest::newRow(c.name) << c;
    }

    // Checks describe() alone, without a cell. Headword and tag come straight from the word, and
    // the case decides whether a tag is expected.
    void describesTheRow()
    {
        QFETCH(CellCase, c);
        const WordPtr word = Word::fromJSON(boost::json::parse(c.json));
        const auto content = SearchResultWordCellModel::describe(*word);
        QCOMPARE(content.headword, word->w());
        QCOMPARE(content.tagLabel, word->firstPOSAbbr());
        QCOMPARE(!content.tagLabel.isEmpty(), c.hasTag);
        QCOMPARE(content.explanation, c.explanation);
        QCOMPARE(content.plural, c.plural);
        QCOMPARE(chipLexes(content), c.lexes);
    }

    // A screen reader hears what the row shows, in the order it is drawn.
    void readsWhatTheRowShows_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("read");
        QTest::newRow("headword only") << R"({"w":"Ach","pl":[]})" << "Ach";
        QTest::newRow("noun row last")
            << R"({"w":"Haus","plform":"Häuser","pl":[{"POS":"NOUN","gndr":"N","eList":[{"cn":"房子"}]}]})"
            << "Haus Neuter 房子 Plural Häuser";
        // An empty plural form still reads "Plural", with nothing after it.
        QTest::newRow("empty plural")
            << R"({"w":"Obst","plform":"","pl":[{"POS":"NOUN","gndr":"N"}]})" << "Obst Neuter Plural";
        // The expected abbreviation comes from an equivalent word, not a literal. The plural form
        // "x" is not read because a verb gets no noun row.
        QTest::newRow("no noun row for a verb")
            << R"({"w":"laufen","plform":"x","pl":[{"POS":"VERB_I","eList":[{"cn":"跑"}]}]})"
            << QStringLiteral("laufen %1 跑").arg(wordFrom(R"({"w":"laufen","pl":[{"POS":"VERB_I"}]})")->firstPOSAbbr());
    }
    // Passes the word as a QVariant holding a WordPtr, the same way setWord receives it elsewhere,
    // then reads the accessible text.
    void readsWhatTheRowShows()
    {
        QFETCH(QString, json);
        QFETCH(QString, read);
        SearchResultWordCellModel cell(*m_repo);
        cell.setWord(QVariant::fromValue(Word::fromJSON(boost::json::parse(json.toStdString()))));
        QCOMPARE(cell.accessibleText(), read);
    }

    // Expects three titles from kThreeKindsJson, in exactly this order.
    void chipTitlesFollowTheMarker()
    {
        const WordPtr word = wordFrom(kThreeKindsJson);
        QCOMPARE(chipTitles(SearchResultWordCellModel::describe(*word)),
                 (QStringList{"Verb Conjugation", "Adjective Declination", "Plural nouns"}));
    }

    void tapOpensTheWordPageWithOriginSearch_data()
    {
        QTest::addColumn<bool>("opensWordPage");
        QTest::newRow("search and wordbook rows") << true;
        QTest::newRow("editing mode") << false;
    }

    // The tapped signal fires in both modes while the stack is one page deep. Only with
    // opensWordPage set does a /word page follow, carrying the same WordPtr and origin "SEARCH".
    void tapOpensTheWordPageWithOriginSearch()
    {
        QFETCH(bool, opensWordPage);
        const WordPtr word = wordFrom(kGehenJson);
        SearchResultWordCellModel cell(*m_repo);
        cell.setWord(QVariant::fromValue(word));
        cell.setOpensWordPage(opensWordPage);
        // The owner hears of the tap before any page is pushed.
        int depthAtTap = -1;
        connect(&cell, &SearchResultWordCellModel::tapped, this,
                [&depthAtTap] { depthAtTap = Navigator::instance().depth(); });
        cell.tap();
        QCOMPARE(depthAtTap, 1);
        if (!opensWordPage) {
            QCOMPARE(Navigator::instance().depth(), 1);
            return;
        }
        QCOMPARE(Navigator::instance().paths(), QStringList{"/word"});
        const QVariantMap args = Navigator::instance().stack().back().arguments.toMap();
        QCOMPARE(args.value("word").value<WordPtr>(), word);
        QCOMPARE(args.value("from").toString(), QStringLiteral("SEARCH"));
    }

    // Chip 0 must not emit the row's tapped signal. It pushes /word/forms with the word, its first
    // sense and the chip's lex, and the forms lookup shows up as exactly one word.forms request.
    void chipAsksForFormsAndOpensTheFormsPage()
    {
        const WordPtr word = wordFrom(kGehenJson);
        SearchResultWordCellModel cell(*m_repo);
        cell.setWord(QVariant::fromValue(word));
        QCOMPARE(cell.chipTitles(), QStringList{"Verb Conjugation"});
        QSignalSpy tapped(&cell, &SearchResultWordCellModel::tapped);
        // Clears earlier requests so the count below sees only this tap's.
        m_svc->clearRequests();
        cell.tapChip(0);
        QCOMPARE(tapped.count(), 0); // the chip's own, not the row's
        QCOMPARE(Navigator::instance().paths(), QStringList{"/word/forms"});
        const QVariantMap args = Navigator::instance().stack().back().arguments.toMap();
        QCOMPARE(args.value("word").value<WordPtr>(), word);
        QCOMPARE(args.value("wordPos").value<WordPosPtr>(), word->pl().first());
        QCOMPARE(args.value("lex").toString(), QStringLiteral("gehen__Verb"));
        // The forms arrive asynchronously, so QTRY_VERIFY spins the event loop until the
        // repository holds them.
        QTRY_VERIFY(m_repo->hasFormsForLex(QStringLiteral("gehen__Verb")));
        QCOMPARE(m_svc->requestsFor(QStringLiteral("word.forms")).size(), 1);
    }

    // A string in the QVariant instead of a WordPtr leaves the row empty, and neither a row tap
    // nor a chip tap pushes a page.
    void somethingElseThanAWordShowsAnEmptyRow()
    {
        SearchResultWordCellModel cell(*m_repo);
        cell.setWord(QVariant::fromValue(QStringLiteral("gehen")));
        QVERIFY(cell.headword().isEmpty());
        QVERIFY(!cell.showsNounRow());
        cell.tap();
        cell.tapChip(0);
        QCOMPARE(Navigator::instance().depth(), 1);
    }
};

QTEST_MAIN(TstSearchResultCell)
#include "tst_search_result_cell.moc"
