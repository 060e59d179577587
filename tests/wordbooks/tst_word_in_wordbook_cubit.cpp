// Adding the word of a word page to wordbooks and removing it, against the stand-in.
#include "wordbook_fixture.h"

#include "features/user/wordbooks/bloc/word_in_wordbook_cubit.h"

using namespace wordbooktest;
using testsupport::runTask;

// All cases share one Fixture, started once. Each case gets a freshly loaded WordbooksCubit, and
// f.reset() runs after the load so the load's requests are not counted.
class TstWordInWordbookCubit : public QObject
{
    Q_OBJECT

    Fixture f;
    // The list the WordInWordbookCubit under test is built on; init replaces it before every case.
    std::unique_ptr<WordbooksCubit> m_list;
    // Its _id is the first id returned by addEntries, so add and remove requests name a word the
    // service holds.
    WordPtr m_word;

    // Searches the current list state by name. It returns an empty string when no wordbook has
    // that name, which the wait for "C" relies on.
    QString idOf(const QString &name) const
    {
        for (const Wordbook &w : m_list->state().wordbooks()) {
            if (w.name() == name)
                return w.id();
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        f.start();
        const QStringList ids = f.addEntries(QStringLiteral("wi"), 1);
        m_word = Word::fromJSON(json::object{{"w", "Wortwi"}, {"_id", ids.at(0).toStdString()}, {"pl", json::array{}}});
        // Two empty wordbooks, A and B, which the cases add the word to and remove it from.
        f.seedWordbook(QStringLiteral("A"), {});
        f.seedWordbook(QStringLiteral("B"), {});
    }
    void cleanupTestCase() { f.stop(); }
    void init()
    {
        m_list = std::make_unique<WordbooksCubit>();
        m_list->loadWordbooks();
        // The cubit under test is built only after the list has loaded, so its statuses cover
        // every wordbook.
        QTRY_COMPARE(m_list->state().status, NetworkStatus::succeeded);
        f.reset();
    }

    void addAndRemoveTurnTheMarks()
    {
        WordInWordbookCubit cubit(m_word, m_list.get());
        const QString a = idOf(QStringLiteral("A"));
        QVERIFY(!cubit.state().anyWordbookContainsWord());
        // One status per wordbook, each starting initial.
        QCOMPARE(cubit.state().statuses().size(), m_list->state().wordbooks().size());
        QCOMPARE(cubit.state().statusOf(a), NetworkStatus::initial);

        // QCoro::connect starts the task without blocking, so the loading state can be read before
        // the answer arrives.
        QCoro::connect(cubit.addToWordbook(a), &cubit, [] {});
        QVERIFY(cubit.state().anyWordbookLoading());
        QTRY_VERIFY(cubit.state().hasWord(a));
        QCOMPARE(cubit.state().statusOf(a), NetworkStatus::succeeded);
        QVERIFY(!cubit.state().anyWordbookLoading());
        QVERIFY(cubit.state().anyWordbookContainsWord());
        const auto add = f.requests("user.wordbook.addWordToWordbook").at(0).params();
        // The exact body, in key order: word id, then target wordbook id.
        QCOMPARE(json::serialize(add), "{\"wordId\":\"" + m_word->id()->toStdString() + "\",\"wordbookToId\":\"" + a.toStdString() + "\"}");

        // runTask blocks until removal ends, so the marks can be read straight after.
        runTask(cubit.removeFromWordbook(a));
        QVERIFY(!cubit.state().anyWordbookContainsWord());
        const auto remove = f.requests("user.wordbook.removeWordsFromWordbook").at(0).params();
        QCOMPARE(json::serialize(remove), "{\"wordIds\":[\"" + m_word->id()->toStdString() + "\"],\"wordbookFromId\":\"" + a.toStdString() + "\"}");
        // A successful add and remove show no toast.
        QVERIFY(Fixture::toastTexts().isEmpty());
    }

    void aFailedAdditionLeavesTheMarks()
    {
        WordInWordbookCubit cubit(m_word, m_list.get());
        const QString b = idOf(QStringLiteral("B"));
        // The next addition is refused with an error code.
        f.svc->script(QStringLiteral("user.wordbook.addWordToWordbook"), standin::Fault::error(QStringLiteral("WORD_NOT_FOUND")));
        runTask(cubit.addToWordbook(b));
        QCOMPARE(cubit.state().statusOf(b), NetworkStatus::failed);
        QVERIFY(cubit.state().error());
        QVERIFY(!cubit.state().hasWord(b));
        // Exactly one toast, carrying the general network message.
        QCOMPARE(Fixture::toastTexts(), QStringList{Fixture::networkMessage()});
    }

    // The service acted, its answer was lost: the list is read again and the marks show what the
    // service holds, without sending the change a second time. A refusal reads nothing again.
    void aLostAnswerReadsTheListAgain_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("addition") << true;
        QTest::newRow("removal") << false;
    }
    void aLostAnswerReadsTheListAgain()
    {
        QFETCH(bool, add);
        WordInWordbookCubit cubit(m_word, m_list.get());
        const QString a = idOf(QStringLiteral("A"));
        // The removal row first adds the word, so there is something to remove.
        if (!add)
            runTask(cubit.addToWordbook(a));
        // Clears the requests of the setup addition.
        f.reset();
        const char *action = add ? "user.wordbook.addWordToWordbook" : "user.wordbook.removeWordsFromWordbook";
        f.svc->script(QString::fromLatin1(action), standin::Fault{.loseAnswer = true});
        runTask(add ? cubit.addToWordbook(a) : cubit.removeFromWordbook(a));
        // The status is failed even though the service carried out the change.
        QCOMPARE(cubit.state().statusOf(a), NetworkStatus::failed);
        // QTRY waits for the re-read list to set the mark to what the service holds.
        QTRY_COMPARE(cubit.state().hasWord(a), add);
        QCOMPARE(cubit.state().anyWordbookContainsWord(), add);
        // The change was sent once and not repeated.
        QCOMPARE(f.requests(action).size(), 1);
        // The list was read again exactly once and loaded successfully.
        QCOMPARE(f.requests("user.wordbook.fetchWordbooks").size(), 1);
        QCOMPARE(m_list->state().status, NetworkStatus::succeeded);
        if (!add)
            return;
        // A refusal is an answer: nothing to read again.
        runTask(cubit.removeFromWordbook(a));
        // Clears the requests of the removal above, so only what the refusal triggers is counted.
        f.reset();
        f.svc->script(QStringLiteral("user.wordbook.removeWordsFromWordbook"), standin::Fault::error(QStringLiteral("NO")));
        runTask(cubit.removeFromWordbook(a));
        // Gives any queued re-read a turn to be sent before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(f.requests("user.wordbook.fetchWordbooks").size(), 0);
    }

    void statusesOutliveTheirWordbooksAndNewOnesStartInitial()
    {
        WordInWordbookCubit cubit(m_word, m_list.get());
        const QString b = idOf(QStringLiteral("B"));
        // After adding and removing, B holds a succeeded status.
        runTask(cubit.addToWordbook(b));
        runTask(cubit.removeFromWordbook(b));
        // A list without B keeps B's entry; a new wordbook gets an initial one.
        QList<Wordbook> without;
        for (const Wordbook &w : m_list->state().wordbooks()) {
            if (w.id() != b)
                without.append(w);
        }
        // Publishes the list without B.
        m_list->updateWithNewWordbooks(without);
        QCOMPARE(cubit.state().statusOf(b), NetworkStatus::succeeded);
        QVERIFY(cubit.state().statuses().contains(b));
        m_list->createWordbook(QStringLiteral("C"));
        QTRY_VERIFY(!idOf(QStringLiteral("C")).isEmpty());
        // The default passed to value() is failed, so a missing entry fails the comparison; only
        // an existing initial entry passes.
        QCOMPARE(cubit.state().statuses().value(idOf(QStringLiteral("C")), NetworkStatus::failed), NetworkStatus::initial);
        QVERIFY(!cubit.state().hasWord(idOf(QStringLiteral("C"))));
    }

    void closedHolderStillHandsTheWordbookOn()
    {
        WordInWordbookCubit cubit(m_word, m_list.get());
        const QString a = idOf(QStringLiteral("A"));
        // A 100 ms delay, so the close happens while the addition is in flight.
        f.svc->script(QStringLiteral("user.wordbook.addWordToWordbook"), {.delayMs = 100});
        auto task = cubit.addToWordbook(a);
        cubit.close();
        // Closing drops every listener; what shows a publication now is the signal and the state.
        QSignalSpy published(&cubit, &StateHolderBase::stateChanged);
        runTask(std::move(task));
        QCOMPARE(published.count(), 0);
        // Nothing was published after the close, so the state still shows loading.
        QCOMPARE(cubit.state().statusOf(a), NetworkStatus::loading);
        QVERIFY(!cubit.state().hasWord(a));
        const auto it = std::find_if(m_list->state().wordbooks().cbegin(), m_list->state().wordbooks().cend(),
                                     [&a](const Wordbook &w) { return w.id() == a; });
        // The list received the word all the same.
        QVERIFY(it->wordMap().contains(*m_word->id()));
        // Takes the word back out of A, as the first case does.
        runTask(cubit.removeFromWordbook(a));
    }
};

// Runs the slots under a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TstWordInWordbookCubit)
#include "tst_word_in_wordbook_cubit.moc"
