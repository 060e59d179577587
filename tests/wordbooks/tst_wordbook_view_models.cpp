// The rules of the wordbook screens, without a window: the add-to-wordbook button, the name
// dialog and the wordbook page's picker.
#include "wordbook_fixture.h"

#include "app/app_root.h"
#include "features/user/wordbooks/bloc/wordbook_cubit.h"
#include "features/user/wordbooks/viewmodel/add_to_wordbook_view_model.h"
#include "features/user/wordbooks/viewmodel/text_dialog_model.h"
#include "features/user/wordbooks/viewmodel/wordbook_page_view_model.h"
#include "features/user/wordbooks/viewmodel/wordbooks_page_view_model.h"
#include "features/user/wordbooks/viewmodel/wordbook_words_model.h"
#include "repositories/word_repository.h"
#include "support/notify_recorder.h"
#include "support/unrecorded_lookups.h"

#include <QSignalSpy>

using namespace wordbooktest;

// initTestCase seeds Alt, Neu and Voll once, with one entry in Voll, so every test shares them.
// Each test that changes one must leave it as it found it.
class TstWordbookViewModels : public QObject
{
    Q_OBJECT

    Fixture f;
    std::unique_ptr<WordbooksCubit> m_list;

    // Returns a default Wordbook when no name matches. Callers test id().isEmpty() to detect that
    // case.
    Wordbook named(const QString &name) const
    {
        for (const Wordbook &w : m_list->state().wordbooks()) {
            if (w.name() == name)
                return w;
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        f.start();
        f.seedWordbook(QStringLiteral("Alt"), {});
        f.seedWordbook(QStringLiteral("Neu"), {});
        f.seedWordbook(QStringLiteral("Voll"), f.addEntries(QStringLiteral("vl"), 1));
    }
    void cleanupTestCase() { f.stop(); }
    // Every test starts with a freshly loaded list. f.reset() runs after the fetch, so request
    // counts begin at the test's own calls.
    void init()
    {
        m_list = std::make_unique<WordbooksCubit>();
        m_list->loadWordbooks();
        QTRY_COMPARE(m_list->state().status, NetworkStatus::succeeded);
        f.reset();
    }

    void firstTapAddsToTheMostRecentAndOpensTheMenu()
    {
        const QStringList ids = f.addEntries(QStringLiteral("vm"), 1);
        const WordPtr word = Word::fromJSON(json::object{{"w", "Wortvm"}, {"_id", ids.at(0).toStdString()}, {"pl", json::array{}}});
        // The first tap both emits menuRequested with the button's rectangle and adds the word to
        // latestUpdatedWordbook. During the call the label reads loading and the icon is hidden;
        // once the word is added, the label reads added.
        AddToWordbookViewModel vm(word, m_list.get());
        QVERIFY(vm.available());
        QCOMPARE(vm.label(), S::current().add_to_wordbook());
        QVERIFY(!vm.checked());
        const QString latest = m_list->state().latestUpdatedWordbook()->id();

        QSignalSpy menu(&vm, &AddToWordbookViewModel::menuRequested);
        vm.tap(QRectF(10, 10, 80, 32));
        // The page shows the menu as a card at the button.
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu.first().first().toRectF(), QRectF(10, 10, 80, 32));
        QVERIFY(ToastLayer::instance().popups().isEmpty());
        QVERIFY(!vm.showsIcon());
        QCOMPARE(vm.label(), S::current().loading());
        QTRY_VERIFY(vm.checked());
        QCOMPARE(vm.label(), S::current().added());
        const auto sent = f.requests("user.wordbook.addWordToWordbook");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(textOf(sent.at(0).params().at("wordbookToId")), latest);
        // The menu marks the wordbook that holds it; a tap on that row removes it again.
        int row = -1;
        // If several rows matched, the last one would win. The mark and mostRecent checks then
        // read the row for the wordbook that now holds the word.
        for (int i = 0; i < vm.menuRows()->rowCount(); ++i) {
            if (vm.menuRows()->row(i)->wordbook.id() == latest)
                row = i;
        }
        QCOMPARE(vm.menuRows()->row(row)->mark, WordbookRowsModel::Mark::check);
        QVERIFY(vm.menuRows()->row(row)->mostRecent);

        // Already in a wordbook: a tap only opens the menu.
        vm.tap(QRectF(10, 10, 80, 32));
        QCOMPARE(menu.size(), 2);
        QCOMPARE(f.requests("user.wordbook.addWordToWordbook").size(), 1);
        vm.tapMenuRow(row);
        QTRY_VERIFY(!vm.checked());
        QCOMPARE(vm.label(), S::current().add_to_wordbook());
    }

    // Opened by headword, the page learns the id with the details: the button is judged again.
    void anEntryWithoutIdHasNoButtonUntilItsIdArrives()
    {
        // A word without an id has no button. setWordVariant supplies the id, which makes the
        // button available, and the menu then holds one row per wordbook. createWordbook only
        // requests a dialog titled create_wordbook.
        AddToWordbookViewModel vm(std::make_shared<Word>(QStringLiteral("ohne")), m_list.get());
        QVERIFY(!vm.available());
        const QStringList ids = f.addEntries(QStringLiteral("oh"), 1);
        vm.setWordVariant(QVariant::fromValue(
            Word::fromJSON(json::object{{"w", "ohne"}, {"_id", ids.at(0).toStdString()}, {"pl", json::array{}}})));
        QVERIFY(vm.available());
        QCOMPARE(vm.label(), S::current().add_to_wordbook());
        QCOMPARE(vm.menuRows()->rowCount(), m_list->state().wordbooks().size());
        QSignalSpy dialogs(&vm, &AddToWordbookViewModel::textDialogRequested);
        vm.createWordbook();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first().at(0).value<TextDialogModel *>()->dialogTitle(), S::current().create_wordbook());
    }

    // A page that needs the list and finds it failed or never loaded asks for it again.
    void aMissingListIsAskedForAgain_data()
    {
        // In both rows, constructing the view model sends exactly one fetch, counted after
        // f.reset(). A later failure triggered by an explicit load brings the count to 2, so the
        // view model itself did not fetch again.
        QTest::addColumn<bool>("failedBefore");
        QTest::newRow("never loaded") << false;
        QTest::newRow("failed") << true;
    }
    void aMissingListIsAskedForAgain()
    {
        QFETCH(bool, failedBefore);
        WordbooksCubit list;
        if (failedBefore) {
            f.svc->script(QStringLiteral("user.wordbook.fetchWordbooks"), standin::Fault{.http500 = true});
            list.loadWordbooks();
            QTRY_COMPARE(list.state().status, NetworkStatus::failed);
        }
        f.reset();
        const QStringList ids = f.addEntries(QStringLiteral("ag"), 1);
        AddToWordbookViewModel vm(Word::fromJSON(json::object{{"w", "Wortag"}, {"_id", ids.at(0).toStdString()}, {"pl", json::array{}}}),
                                  &list);
        QTRY_VERIFY(vm.available());
        QCOMPARE(f.requests("user.wordbook.fetchWordbooks").size(), 1);
        // One request per judgement: a list that fails again is not asked for in a loop.
        f.svc->script(QStringLiteral("user.wordbook.fetchWordbooks"), standin::Fault{.http500 = true});
        list.loadWordbooks();
        QTRY_COMPARE(list.state().status, NetworkStatus::failed);
        QCOMPARE(f.requests("user.wordbook.fetchWordbooks").size(), 2);
    }

    // The list dropped with its user takes the button and its menu along until the next list.
    void theButtonGoesWithTheListOfItsUser()
    {
        // Dropping the user empties the menu and makes the button unavailable. Switching back
        // reloads the list, which is why QTRY is used, and the button returns with one row per
        // wordbook.
        const QStringList ids = f.addEntries(QStringLiteral("us"), 1);
        AddToWordbookViewModel vm(Word::fromJSON(json::object{{"w", "Wortus"}, {"_id", ids.at(0).toStdString()}, {"pl", json::array{}}}),
                                  m_list.get());
        QVERIFY(vm.available());
        m_list->switchUser(false);
        QVERIFY(!vm.available());
        QCOMPARE(vm.menuRows()->rowCount(), 0);
        m_list->switchUser(true);
        QTRY_VERIFY(vm.available());
        QCOMPARE(vm.menuRows()->rowCount(), m_list->state().wordbooks().size());
    }

    void renameDialogNeedsAnEditAndClosesOnSuccess()
    {
        // The action stays disabled until the entered text is non-empty. While the request runs,
        // the dialog shows loading and the action is disabled again. The dialog may be deleted
        // once it closes, so a QPointer guards each later access.
        WordbookCubit renamer(m_list.get());
        const Wordbook alt = named(QStringLiteral("Alt"));
        TextDialogModel *dialog = TextDialogInkWell::openRenameWordbook(&renamer, alt);
        QCOMPARE(dialog->initialText(), QStringLiteral("Alt"));
        QVERIFY(dialog->enteredText().isEmpty());
        QVERIFY(!dialog->actionEnabled());
        dialog->setEnteredText(QStringLiteral("Alt2"));
        QVERIFY(dialog->actionEnabled());
        QPointer<TextDialogModel> guard(dialog);
        dialog->act();
        QVERIFY(dialog->actionLoading());
        QVERIFY(!dialog->actionEnabled());
        QTRY_VERIFY(!guard || !guard->isOpen());
        QTRY_VERIFY(!named(QStringLiteral("Alt2")).id().isEmpty());
        QVERIFY(Fixture::toastTexts().contains(S::current().renamed_successfully()));
        // Alt is renamed back because initTestCase seeds it only once, and later tests look it up
        // by that name.
        renamer.renameWordbook(alt.id(), QStringLiteral("Alt"));
        QTRY_COMPARE(renamer.state().status, NetworkStatus::succeeded);
    }

    void aFailedCreationKeepsTheDialogOpen()
    {
        // A rejected creation leaves the dialog open with its text intact. cancel() deletes it,
        // which is why the guard becomes null.
        TextDialogModel *dialog = TextDialogInkWell::openCreateWordbook(m_list.get());
        QPointer<TextDialogModel> guard(dialog);
        f.svc->script(QStringLiteral("user.wordbook.createWordbook"), standin::Fault::error(QStringLiteral("INVALID_PARAMS")));
        dialog->setEnteredText(QStringLiteral("X"));
        dialog->act();
        QTRY_COMPARE(m_list->state().status, NetworkStatus::failed);
        QVERIFY(guard && guard->isOpen());
        QCOMPARE(guard->enteredText(), QStringLiteral("X"));
        guard->cancel();
        QTRY_VERIFY(!guard);
    }

    // The wordbooks page asks for the row menu of the pressed row and for the name dialogs; it
    // opens nothing itself.
    void theWordbooksPageAsksForItsMenuAndDialogs()
    {
        // A row index equal to rowCount is out of range and emits no menu. Only the first showMenu
        // call counts, and its signal carries the wordbook id and the rectangle.
        WordbookCubit app(m_list.get());
        WordbooksPageViewModel vm(m_list.get(), &app);
        QSignalSpy menu(&vm, &WordbooksPageViewModel::menuRequested);
        QSignalSpy dialogs(&vm, &WordbooksPageViewModel::textDialogRequested);
        int row = -1;
        for (int i = 0; i < vm.rows()->rowCount(); ++i) {
            if (vm.rows()->row(i)->wordbook.name() == QStringLiteral("Alt"))
                row = i;
        }
        QVERIFY(row >= 0);
        const QString alt = named(QStringLiteral("Alt")).id();

        vm.showMenu(row, QRectF(16, 40, 300, 28));
        vm.showMenu(vm.rows()->rowCount(), QRectF());
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu.first().at(0).toString(), alt);
        QCOMPARE(menu.first().at(1).toRectF(), QRectF(16, 40, 300, 28));

        // renameFromMenu with an unknown id requests no dialog, so only two dialogs arrive: the
        // rename for Alt and the create.
        vm.renameFromMenu(alt);
        vm.renameFromMenu(QStringLiteral("gone"));
        vm.createWordbook();
        QCOMPARE(dialogs.size(), 2);
        auto *rename = dialogs.at(0).at(0).value<TextDialogModel *>();
        QCOMPARE(rename->dialogTitle(), S::current().rename());
        QCOMPARE(rename->initialText(), QStringLiteral("Alt"));
        QVERIFY(rename->isOpen());
        auto *create = dialogs.at(1).at(0).value<TextDialogModel *>();
        QCOMPARE(create->dialogTitle(), S::current().create_wordbook());
        QCOMPARE(create->actionTitle(), S::current().create());
        QVERIFY(create->initialText().isEmpty());
        QVERIFY(ToastLayer::instance().popups().isEmpty());

        // Remove asks first; a wordbook that is gone asks nothing.
        vm.removeFromMenu(QStringLiteral("gone"));
        QVERIFY(ToastLayer::instance().popups().isEmpty());
        vm.removeFromMenu(alt);
        QCOMPARE(ToastLayer::instance().popups().size(), 1);
        ToastLayer::instance().closeAll();
    }

    // Once the create dialog has closed on success, the keyboard goes to the new wordbook's row;
    // a dialog cancelled or failed asks for no row.
    void theCreatedWordbooksRowTakesTheFocus()
    {
        // A cancelled dialog and a failed one that is then cancelled emit no rowFocusRequested. A
        // successful create emits it once, with the row index of the new wordbook.
        WordbookCubit app(m_list.get());
        WordbooksPageViewModel vm(m_list.get(), &app);
        QSignalSpy dialogs(&vm, &WordbooksPageViewModel::textDialogRequested);
        QSignalSpy focus(&vm, &WordbooksPageViewModel::rowFocusRequested);
        vm.createWordbook();
        dialogs.at(0).at(0).value<TextDialogModel *>()->cancel();

        f.svc->script(QStringLiteral("user.wordbook.createWordbook"), standin::Fault::error(QStringLiteral("INVALID_PARAMS")));
        vm.createWordbook();
        QPointer<TextDialogModel> failing = dialogs.at(1).at(0).value<TextDialogModel *>();
        failing->setEnteredText(QStringLiteral("Fehler"));
        failing->act();
        QTRY_COMPARE(m_list->state().status, NetworkStatus::failed);
        failing->cancel();
        QCOMPARE(focus.size(), 0);

        vm.createWordbook();
        QPointer<TextDialogModel> dialog = dialogs.at(2).at(0).value<TextDialogModel *>();
        dialog->setEnteredText(QStringLiteral("Frisch"));
        dialog->act();
        QTRY_VERIFY(!dialog || !dialog->isOpen());
        QCOMPARE(focus.size(), 1);
        QCOMPARE(vm.rows()->row(focus.first().at(0).toInt())->wordbook.name(), QStringLiteral("Frisch"));
    }

    // The wordbook page asks for the word menu in normal mode only, for the picker only with a
    // selection, and for the name dialog from the picker.
    void theWordbookPageAsksForItsMenuPickerAndDialog()
    {
        // Voll holds exactly one word, so row 0 exists and row 1 is out of range. In normal mode
        // the picker is refused; in edit mode the word menu is refused instead.
        WordRepository words(testsupport::unrecordedLookups, AppRoot::instance().feedback(), nullptr);
        WordbookPageViewModel vm(named(QStringLiteral("Voll")), m_list.get(), &words);
        QTRY_COMPARE(vm.pageStatus(), ListPageState::normal);
        QSignalSpy menu(&vm, &WordbookPageViewModel::wordMenuRequested);
        QSignalSpy picker(&vm, &WordbookPageViewModel::pickerRequested);
        QSignalSpy dialogs(&vm, &WordbookPageViewModel::textDialogRequested);
        const WordPtr word = vm.words()->wordAt(0);
        QVERIFY(word && word->id());

        vm.showPicker(QRectF(0, 600, 80, 40));
        QCOMPARE(picker.size(), 0);
        vm.showWordMenu(0, QRectF(24, 100, 300, 30));
        vm.showWordMenu(1, QRectF());
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu.first().at(0).toString(), *word->id());
        QCOMPARE(menu.first().at(1).toRectF(), QRectF(24, 100, 300, 30));

        vm.multiSelectFromMenu();
        QVERIFY(vm.editing());
        vm.showWordMenu(0, QRectF(24, 100, 300, 30));
        QCOMPARE(menu.size(), 1);
        // Tapping a word in edit mode selects it, which enables moving, so the picker request now
        // carries its rectangle.
        vm.tapWord(0);
        QVERIFY(vm.moveEnabled());
        vm.showPicker(QRectF(0, 600, 80, 40));
        QCOMPARE(picker.size(), 1);
        QCOMPARE(picker.first().at(0).toRectF(), QRectF(0, 600, 80, 40));

        vm.createWordbookFromPicker();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first().at(0).value<TextDialogModel *>()->dialogTitle(), S::current().create_wordbook());
        QVERIFY(ToastLayer::instance().popups().isEmpty());
        // A pick asks to confirm the move.
        vm.pickWordbook(0);
        QCOMPARE(ToastLayer::instance().popups().size(), 1);
        ToastLayer::instance().closeAll();
        words.dispose();
    }

    // The wordbook leaves the list (another user's now): the move and remove confirmations and the
    // create dialog close, and the page is asked to close its menus.
    void dialogsCloseWhenTheWordbookLeavesTheList()
    {
        // With a create dialog and a move confirmation both open, dropping the user emits
        // dialogsClosed once, closes the popup and closes or deletes the dialog.
        WordRepository words(testsupport::unrecordedLookups, AppRoot::instance().feedback(), nullptr);
        WordbookPageViewModel vm(named(QStringLiteral("Voll")), m_list.get(), &words);
        QTRY_COMPARE(vm.pageStatus(), ListPageState::normal);
        QSignalSpy closed(&vm, &WordbookPageViewModel::dialogsClosed);
        QSignalSpy dialogs(&vm, &WordbookPageViewModel::textDialogRequested);
        vm.edit();
        vm.tapWord(0);
        vm.createWordbookFromPicker();
        QPointer<TextDialogModel> create = dialogs.first().at(0).value<TextDialogModel *>();
        vm.pickWordbook(0);
        QCOMPARE(ToastLayer::instance().popups().size(), 1);
        QCOMPARE(closed.size(), 0);

        m_list->switchUser(false);
        QCOMPARE(closed.size(), 1);
        QVERIFY(ToastLayer::instance().popups().isEmpty());
        QVERIFY(!create || !create->isOpen());
        // A remove confirmation opened now has no wordbook to act on: there is none to open.
        vm.removeSelected();
        QVERIFY(ToastLayer::instance().popups().isEmpty());
        ToastLayer::instance().closeAll();
        words.dispose();
        // The user is restored and the list reloaded before the test ends.
        m_list->switchUser(true);
        QTRY_COMPARE(m_list->state().status, NetworkStatus::succeeded);
    }

    // Each property of the wordbook page says when it changed, and only then.
    void eachWordbookPagePropertySaysWhenItChanged()
    {
        // Each take() returns the properties notified since the previous call. Choosing sort 1 a
        // second time notifies nothing, since the take after exitEditing lists only the
        // editing-related properties.
        WordRepository words(testsupport::unrecordedLookups, AppRoot::instance().feedback(), nullptr);
        WordbookPageViewModel vm(named(QStringLiteral("Voll")), m_list.get(), &words);
        testsupport::NotifyRecorder notified(&vm);
        QTRY_COMPARE(vm.pageStatus(), ListPageState::normal);
        QCOMPARE(notified.take(), QStringList({"pageStatus", "showsSpinner", "canEdit", "selectAllEnabled"}));
        vm.edit();
        QCOMPARE(notified.take(), QStringList({"pageStatus", "editing", "canEdit"}));
        vm.tapWord(0);
        QCOMPARE(notified.take(), QStringList({"selectAllFilled", "moveEnabled", "removeEnabled"}));
        vm.chooseSort(1);
        QTRY_COMPARE(vm.sortIndex(), 1);
        QCOMPARE(notified.take(), QStringList({"sortState", "sortIndex"}));
        vm.chooseSort(1);
        vm.exitEditing();
        QCOMPARE(notified.take(), QStringList({"pageStatus", "editing", "canEdit", "selectAllFilled", "moveEnabled", "removeEnabled"}));
        words.dispose();
    }

    void pickerLeavesOutTheOwnWordbook()
    {
        WordRepository words(testsupport::unrecordedLookups, AppRoot::instance().feedback(), nullptr);
        // Alt is empty, so editing, select-all and move are all off. The picker leaves out Alt
        // itself, so it holds one row fewer than the list.
        const Wordbook alt = named(QStringLiteral("Alt"));
        WordbookPageViewModel vm(alt, m_list.get(), &words);
        QTRY_COMPARE(vm.pageStatus(), ListPageState::normal);
        QCOMPARE(vm.pickerRows()->rowCount(), m_list->state().wordbooks().size() - 1);
        for (const auto &row : vm.pickerRows()->rows())
            QVERIFY(row.wordbook.id() != alt.id());
        QVERIFY(vm.showsSearchButton());
        QVERIFY(!vm.canEdit());
        QVERIFY(!vm.selectAllEnabled());
        QVERIFY(!vm.moveEnabled());
        QCOMPARE(vm.title(), QStringLiteral("Alt"));
        words.dispose();
    }
    // The rows tell the list what changed, as little as it takes: a first fill and kept rows in
    // the same order insert and remove ranges; a new order starts over.
    void wordsModelTellsEachChange_data()
    {
        // Each character of before and after is one entry id, so "abc" to "ac" removes row 1. Any
        // change of order, such as "abc" to "cba", resets the model.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("signalled");
        QTest::newRow("first fill") << "" << "abc" << QStringList{"insert 0-2"};
        QTest::newRow("nothing to nothing") << "" << "" << QStringList{};
        QTest::newRow("one removed") << "abc" << "ac" << QStringList{"remove 1-1"};
        QTest::newRow("one added") << "ac" << "abc" << QStringList{"insert 1-1"};
        QTest::newRow("emptied") << "ab" << "" << QStringList{"remove 0-1"};
        QTest::newRow("new order") << "abc" << "cba" << QStringList{"reset"};
    }
    void wordsModelTellsEachChange()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, signalled);
        QHash<QChar, WordbookWordPtr> entries;
        // The hash keeps one entry object per id character across both calls. A kept row is
        // therefore the same pointer before and after, which the model needs in order to recognise
        // it.
        const auto list = [&entries](const QString &ids) {
            QList<WordbookWordPtr> out;
            for (const QChar id : ids) {
                WordbookWordPtr &e = entries[id];
                if (!e) {
                    e = std::make_shared<WordbookWord>(*IsoTime::parse(QStringLiteral("2024-01-01T00:00:00.000Z")));
                    e->setWord(Word::fromJSON(boost::json::object{{"_id", QString(id).toStdString()}, {"w", "Wort"}, {"pl", boost::json::array{}}}));
                }
                out.append(e);
            }
            return out;
        };
        WordbookWordsModel model;
        // The first update runs before the signals are connected, so only the changes from before
        // to after are recorded.
        model.update(list(before), {});
        QStringList seen;
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int a, int b) { seen << QStringLiteral("insert %1-%2").arg(a).arg(b); });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int a, int b) { seen << QStringLiteral("remove %1-%2").arg(a).arg(b); });
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { seen << QStringLiteral("reset"); });
        model.update(list(after), {});
        QCOMPARE(seen, signalled);
        QCOMPARE(model.rowCount(), after.size());
        // Every row's WordIdRole is checked against after, so the model's final order must match
        // the new list exactly.
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(model.data(model.index(i), WordbookWordsModel::WordIdRole).toString(), QString(after.at(i)));
    }
};

QTEST_GUILESS_MAIN(TstWordbookViewModels)
#include "tst_wordbook_view_models.moc"
