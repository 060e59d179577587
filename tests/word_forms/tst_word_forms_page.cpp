// The word forms page's state against the stand-in service: placeholder, tables, footer, sheet.
#include "forms_test_service.h"

#include "app/app_root.h"
#include "common/overlay/toast_layer.h"
#include "features/word_forms/viewmodel/word_forms_page_model.h"
#include "repositories/word_repository.h"
#include "support/unrecorded_lookups.h"

#include "standin_service.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Looks up the role number the model registers under this name. An unknown name gives -1; data()
// with that role then yields an invalid QVariant, so callers read an empty string or false rather
// than failing.
int role(const QAbstractItemModel &model, const QByteArray &name)
{
    return model.roleNames().key(name, -1);
}

// Reads one role from column 0 of every row, in row order, as strings. Used to compare the page's
// table titles against an expected list.
QStringList column(const QAbstractItemModel &model, const QByteArray &name)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out.append(model.data(model.index(i, 0), role(model, name)).toString());
    return out;
}

// "value*" for a selected chip.
QStringList chips(const QAbstractItemModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i) {
        // The role numbers are looked up again for each row; the model's role names are the same
        // for every row, so this only costs time.
        const QModelIndex at = model.index(i, 0);
        out.append(model.data(at, role(model, "value")).toString()
                   + (model.data(at, role(model, "selected")).toBool() ? QStringLiteral("*") : QString()));
    }
    return out;
}

// The sheet row's "panels" role holds a QVariantList. Each element is converted back to a panel
// pointer, keeping the row's panel order, so index 0 is the row's first panel.
QList<WordFormFilterPanel *> panelsOf(const WordFormSheetRowModel &rows, int row)
{
    QList<WordFormFilterPanel *> out;
    for (const QVariant &panel : rows.data(rows.index(row), role(rows, "panels")).toList())
        out.append(panel.value<WordFormFilterPanel *>());
    return out;
}

} // namespace

// Each test builds its own page model against the repository made in init. The FormsTestService is
// made once in initTestCase and lives across every test of the case.
class TestWordFormsPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<FormsTestService> m_service;
    // Created in init with the test object as parent and disposed in cleanup, so repo() is only
    // meaningful between those two slots.
    WordRepository *m_repo = nullptr;

    WordRepository &repo() { return *m_repo; }

    // A page model as the page makes it, for the first part of speech of the entry.
    std::unique_ptr<WordFormsPageModel> page(const QString &headword)
    {
        // classBegin and componentComplete bracket the setters the way a QML engine creates the
        // component, so the model has repository, word, part of speech and lexeme before it
        // completes. Only the entry's first part of speech and that part's first lexeme are used,
        // so the entry must have at least one of each.
        const WordPtr word = FormsTestService::entry(headword);
        auto model = std::make_unique<WordFormsPageModel>();
        model->classBegin();
        model->setRepository(m_repo);
        model->setWord(QVariant::fromValue(word));
        model->setWordPos(QVariant::fromValue(word->pl().first()));
        model->setLex(word->pl().first()->lexemes().first());
        model->componentComplete();
        return model;
    }

    // Starts the repository's forms request for the same part of speech and lexeme that page()
    // hands the model. The forms arrive later through the event loop, which is why callers wait
    // with QTRY_* or qWaitFor instead of checking at once.
    void fetch(const QString &headword)
    {
        const WordPtr word = FormsTestService::entry(headword);
        const WordPosPtr wordPos = word->pl().first();
        repo().fetchFormsForWordPosIfNeeded(wordPos, wordPos->lexemes().first());
    }

    // A page whose forms have arrived.
    std::unique_ptr<WordFormsPageModel> loadedPage(const QString &headword)
    {
        // The page is made before the fetch, so it is already attached when the forms arrive.
        // qWaitFor processes events for up to 10 seconds; if loaded() never turns true, qFatal
        // stops the whole run rather than failing a single test.
        auto model = page(headword);
        fetch(headword);
        if (!QTest::qWaitFor([&] { return model->loaded(); }, 10000))
            qFatal("the forms of %s did not arrive", qPrintable(headword));
        return model;
    }

private Q_SLOTS:
    // A single FormsTestService serves all tests; init clears its scripts and recorded requests so
    // each test starts from the same state.
    void initTestCase() { m_service = std::make_unique<FormsTestService>(); }

    void init()
    {
        // Every test gets a new repository. Clearing the scripts removes faults left by an earlier
        // test, such as the HTTP 500 in formsThatNeverArriveKeepThePlaceholder. Clearing the
        // requests makes the request count in that test start from zero, and closing the toasts
        // lets it see only its own message.
        m_repo = new WordRepository(testsupport::unrecordedLookups, AppRoot::instance().feedback(), this);
        m_service->service().clearScripts();
        m_service->service().clearRequests();
        ToastLayer::instance().closeAll();
    }

    // The repository is disposed here but not deleted; it stays parented to the test object.
    void cleanup() { m_repo->dispose(); }

    void cleanupTestCase() { m_service.reset(); }

    void placeholderGivesWayToTables()
    {
        auto model = page(QStringLiteral("gehen"));
        // The spy is attached before the fetch so it counts the one transition to loaded and
        // nothing earlier.
        QSignalSpy loaded(model.get(), &WordFormsPageModel::loadedChanged);
        QCOMPARE(model->title(), u"gehen");
        QVERIFY(!model->loaded());
        QVERIFY(!model->viewModel());
        QVERIFY(!model->showsFilterButton());
        // Before any forms arrive, the page shows only its title: no view model, no filter button
        // and no table rows.
        QCOMPARE(model->tables()->rowCount(), 0);

        fetch(QStringLiteral("gehen"));
        QTRY_VERIFY(model->loaded());
        // loadedChanged fires exactly once, when the forms arrive.
        QCOMPARE(loaded.size(), 1);
        // For the verb entry the forms give two tables. The footer lists the chips selected by
        // default, with "*" marking each selected chip as built by chips().
        QCOMPARE(column(*model->tables(), "title"), QStringList({"Present", "Past"}));
        QVERIFY(model->tables()->fillsRow());
        QVERIFY(model->showsFilterButton());
        QCOMPARE(model->footerText(), u"Words above also match conditions: ");
        QCOMPARE(chips(*model->footerChips()), QStringList({"Haupt*", "S*"}));
    }

    // What the store holds for other lexemes, and its lookups, leave the page, its view model and
    // its selection alone.
    void selectionSurvivesStoreNotifications()
    {
        auto model = loadedPage(QStringLiteral("gehen"));
        WordFormsViewModel *vm = model->viewModel();
        // With false, "Present" of the tense category is deselected, which removes the Present
        // table and leaves Past.
        vm->changeSelectedFilter(false, QStringLiteral("tns"), QStringLiteral("Present"));
        QCOMPARE(column(*model->tables(), "title"), QStringList({"Past"}));
        // The spy is attached after the page's own change, so any count here comes only from the
        // store notifications below.
        QSignalSpy rebuilt(vm, &WordFormsViewModel::changed);

        // Forms for another lexeme and a word lookup both change what the shared repository holds.
        // Neither may rebuild this page: the page keeps the same view model pointer, no changed
        // signal fires, and the deselected tense stays deselected.
        fetch(QStringLiteral("schön"));
        // The test waits on the store itself, since the page is expected not to react at all.
        QTRY_VERIFY(repo().hasFormsForLex(QStringLiteral("schön__Adj")));
        repo().fetchWords(QStringLiteral("geh"));
        QTRY_VERIFY(repo().hasWordLookupList());
        QCOMPARE(model->viewModel(), vm);
        QCOMPARE(rebuilt.count(), 0);
        QCOMPARE(column(*model->tables(), "title"), QStringList({"Past"}));
    }

    void footerFollowsTheSelection()
    {
        auto model = loadedPage(QStringLiteral("gehen"));
        // The footer chips must follow the selection without a model reset; the count is checked
        // as zero at the end.
        QSignalSpy reset(model->footerChips(), &QAbstractItemModel::modelReset);
        // Deselecting Active leaves Passive as the only voice, and Passive* now appears in the
        // footer ahead of the clause and number chips.
        model->viewModel()->changeSelectedFilter(false, QStringLiteral("voi"), QStringLiteral("Active"));
        // The voice comes before the clause in the key order.
        QCOMPARE(chips(*model->footerChips()), QStringList({"Passive*", "Haupt*", "S*"}));
        // Selecting Neben beside Haupt, and P beside S, takes the clause and number chips out of
        // the footer, leaving only Passive*.
        model->viewModel()->changeSelectedFilter(true, QStringLiteral("hnsatz"), QStringLiteral("Neben"));
        model->viewModel()->changeSelectedFilter(true, QStringLiteral("num"), QStringLiteral("P"));
        QCOMPARE(chips(*model->footerChips()), QStringList({"Passive*"}));
        QCOMPARE(reset.size(), 0);
    }

    void filterButtonAndDefaults_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QStringList>("footer");
        // Each row gives the entry, whether the filter button shows, and the footer chips expected
        // right after loading. The noun and the proper noun show neither a button nor a footer.
        // "leer" has no forms but still gets the button and defaults of a verb.
        QTest::newRow("verb") << "gehen" << true << QStringList({"Haupt*", "S*"});
        QTest::newRow("adjective") << "schön" << true << QStringList({"S*"});
        QTest::newRow("noun") << "Haus" << false << QStringList();
        QTest::newRow("proper noun") << "Berlin" << false << QStringList();
        QTest::newRow("verb without forms") << "leer" << true << QStringList({"Haupt*", "S*"});
    }
    void filterButtonAndDefaults()
    {
        QFETCH(QString, headword);
        QFETCH(bool, button);
        QFETCH(QStringList, footer);
        auto model = loadedPage(headword);
        QCOMPARE(model->showsFilterButton(), button);
        QCOMPARE(chips(*model->footerChips()), footer);
        // The footer text is empty exactly when there are no footer chips, and non-empty whenever
        // there are any.
        QCOMPARE(model->footerText().isEmpty(), footer.isEmpty());
    }

    void lexemeWithoutFormsShowsNoTable()
    {
        auto model = loadedPage(QStringLiteral("leer"));
        QCOMPARE(model->tables()->rowCount(), 0);
        // The sheet opens even though there are no tables, because the page has loaded.
        model->openFilterSheet();
        QVERIFY(model->filterSheetOpen());
        // Panels are there, without chips.
        const WordFormSheetRowModel &rows = *model->sheetRows();
        // The five rows match the verb layout checked in sheetRowsByCategoryCount; every panel in
        // them has zero chips.
        QCOMPARE(rows.rowCount(), 5);
        for (int r = 0; r < rows.rowCount(); ++r) {
            for (const WordFormFilterPanel *panel : panelsOf(rows, r))
                QCOMPARE(panel->chips()->rowCount(), 0);
        }
    }

    void unknownCategoriesDropOut()
    {
        auto model = loadedPage(QStringLiteral("fremd"));
        QCOMPARE(model->tables()->rowCount(), 0);
        // Only what has a known value gets a chip: "x2" and "x3" are in the present, "x1" nowhere.
        const WordFormSheetRowModel &rows = *model->sheetRows();
        // Row 0's first panel offers only Present and row 1's first panel offers only Indicative,
        // each selected by default.
        QCOMPARE(chips(*panelsOf(rows, 0).first()->chips()), QStringList({"Present*"}));
        QCOMPARE(chips(*panelsOf(rows, 1).first()->chips()), QStringList({"Indicative*"}));
    }

    void formsThatNeverArriveKeepThePlaceholder()
    {
        // Calls to "word.forms" are answered with HTTP 500. The test later relies on a second
        // fetch loading, so the first must fail and the second must succeed.
        m_service->service().script(QStringLiteral("word.forms"), standin::Fault{.http500 = true});
        auto model = page(QStringLiteral("gehen"));
        fetch(QStringLiteral("gehen"));
        // Exactly one request was sent, so the failure is not retried on its own.
        QTRY_COMPARE(m_service->service().requestsFor(QStringLiteral("word.forms")).size(), 1);
        QTRY_VERIFY(!ToastLayer::instance().toasts().isEmpty()); // the network message: the call ended
        QVERIFY(!model->loaded());
        model->openFilterSheet();
        // Before the forms have loaded, openFilterSheet does nothing.
        QVERIFY(!model->filterSheetOpen());

        // Opening the page again fetches again.
        fetch(QStringLiteral("gehen"));
        QTRY_VERIFY(model->loaded());
    }

    void sheetRowsByCategoryCount_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("totalWeight");
        // Each entry reads "weight:keys" for one sheet row, with panel keys that share a row
        // joined by "+"; voice and clause share a row. The total weight is the sum of the row
        // weights: verb 3+3+3+2+2 = 13, adjective 3+3+3+3+2 = 14, noun 3+3+2 = 8.
        QTest::newRow("verb") << "gehen" << QStringList({"3:tns", "3:mood", "3:prn", "2:voi+hnsatz", "2:num"}) << 13;
        QTest::newRow("adjective") << "schön" << QStringList({"3:deg", "3:inf", "3:gndr", "3:cas", "2:num"}) << 14;
        QTest::newRow("noun") << "Haus" << QStringList({"3:gndr", "3:cas", "2:num"}) << 8;
    }
    void sheetRowsByCategoryCount()
    {
        QFETCH(QString, headword);
        QFETCH(QStringList, rows);
        QFETCH(int, totalWeight);
        auto model = loadedPage(headword);
        const WordFormSheetRowModel &sheet = *model->sheetRows();
        QStringList actual;
        for (int r = 0; r < sheet.rowCount(); ++r) {
            QStringList keys;
            for (const WordFormFilterPanel *panel : panelsOf(sheet, r))
                keys.append(panel->key());
            // The weight role is read as a string so the row prints as, for example,
            // "2:voi+hnsatz".
            actual.append(sheet.data(sheet.index(r), role(sheet, "weight")).toString() + u':' + keys.join(u'+'));
        }
        QCOMPARE(actual, rows);
        QCOMPARE(sheet.totalWeight(), totalWeight);
    }

    // Chips only for categories with forms; their state follows the selection row by row.
    void sheetChipsFollowTheSelection()
    {
        auto model = loadedPage(QStringLiteral("schön"));
        // Row 0 holds the degree panel and row 4 the number panel, as laid out for the adjective
        // in sheetRowsByCategoryCount_data.
        const QList<WordFormFilterPanel *> degree = panelsOf(*model->sheetRows(), 0);
        FormCategoryListModel *degreeChips = degree.first()->chips();
        QCOMPARE(degree.first()->title(), u"Comparative");
        QCOMPARE(chips(*degreeChips), QStringList({"Positive*", "Comparative*"}));
        const FormCategoryListModel *number = panelsOf(*model->sheetRows(), 4).first()->chips();
        // Only S is selected by default in the number panel; P is offered but not selected.
        QCOMPARE(chips(*number), QStringList({"S*", "P"}));

        // The chip list must update in place: one dataChanged for the changed row, with no reset
        // and no change to the other rows.
        QSignalSpy changed(degreeChips, &QAbstractItemModel::dataChanged);
        model->viewModel()->changeSelectedFilter(false, QStringLiteral("deg"), QStringLiteral("Comparative"));
        QCOMPARE(chips(*degreeChips), QStringList({"Positive*", "Comparative"}));
        QCOMPARE(changed.size(), 1);
        // The signal's first argument is the top-left index, and it points at the Comparative chip
        // in row 1.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(column(*model->tables(), "title"), QStringList({"Positive"}));

        // The superlative, without forms and so without a chip, is still selected: the positive may go.
        model->viewModel()->changeSelectedFilter(false, QStringLiteral("deg"), QStringLiteral("Positive"));
        // Once the positive is deselected too, no degree with forms is selected, so the page shows
        // no table.
        QCOMPARE(chips(*degreeChips), QStringList({"Positive", "Comparative"}));
        QCOMPARE(model->tables()->rowCount(), 0);

        // The last selected value of a section stays.
        model->viewModel()->changeSelectedFilter(false, QStringLiteral("num"), QStringLiteral("S"));
        QCOMPARE(chips(*number), QStringList({"S*", "P"}));
    }

    void sheetOpensAndCloses()
    {
        auto model = loadedPage(QStringLiteral("gehen"));
        QSignalSpy spy(model.get(), &WordFormsPageModel::filterSheetOpenChanged);
        model->openFilterSheet();
        // A second open while the sheet is already open changes nothing, so one open and one close
        // emit exactly two signals.
        model->openFilterSheet();
        QVERIFY(model->filterSheetOpen());
        model->closeFilterSheet();
        QVERIFY(!model->filterSheetOpen());
        QCOMPARE(spy.size(), 2);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(TestWordFormsPage)
#include "tst_word_forms_page.moc"
