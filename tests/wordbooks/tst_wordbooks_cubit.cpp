// The app-wide list of wordbooks and the holder of renaming and removal, against the stand-in.
#include "wordbook_fixture.h"

#include "features/user/wordbooks/bloc/wordbook_cubit.h"
#include "features/user/wordbooks/bloc/wordbooks_cubit.h"

using namespace wordbooktest;

// Registering these types lets QTest data columns carry a scripted fault and an optional id
// through addColumn and QFETCH.
Q_DECLARE_METATYPE(standin::Fault)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Builds a wordbook through Wordbook::fromJson with a fixed creation time, the given update time
// and an empty word map. Without a name, the "name" key is JSON null, which names() shows as
// "<default>".
Wordbook wordbook(const char *id, const char *updatedAt, const char *name = nullptr)
{
    json::object o{{"_id", id}, {"createdAt", "2021-01-01T00:00:00.000"}, {"updatedAt", updatedAt},
                   {"wordMap", json::object{}}};
    o["name"] = name ? json::value(name) : json::value(nullptr);
    return Wordbook::fromJson(o);
}

// Wraps the list in a succeeded state with no error, so the state's own latestUpdatedWordbook
// picks the winner. An empty list yields nullopt, as the "empty" row expects.
std::optional<QString> latestId(const QList<Wordbook> &list)
{
    const WordbooksState s(NetworkStatus::succeeded, {}, list);
    return s.latestUpdatedWordbook() ? std::optional<QString>(s.latestUpdatedWordbook()->id()) : std::nullopt;
}

// Unnamed wordbooks read as "<default>", so the list a freshly signed-in anonymous user gets from
// the service compares as {"<default>"}.
QStringList names(const WordbooksState &s)
{
    QStringList out;
    for (const Wordbook &w : s.wordbooks())
        out.append(w.name().value_or(QStringLiteral("<default>")));
    return out;
}

} // namespace

// Each test builds its own list holder against one scripted service. The fixture starts once per
// test case and is reset before every test function and data row, so scripts, recorded requests
// and toasts never carry over.
class TstWordbooksCubit : public QObject
{
    Q_OBJECT

    Fixture f;

    // A loaded list holder; the user's wordbooks as the service has them.
    void load(WordbooksCubit &cubit)
    {
        cubit.loadWordbooks();
        // QTRY_COMPARE keeps the event loop running until the reply is in or the wait times out,
        // so every caller starts from a loaded list.
        QTRY_COMPARE(cubit.state().status, NetworkStatus::succeeded);
    }

private Q_SLOTS:
    void initTestCase() { f.start(); }
    void cleanupTestCase() { f.stop(); }
    // QTest runs init before every data row as well, which the data-driven tests rely on to start
    // each row with no scripts.
    void init() { f.reset(); }

    void latestUpdatedWordbook_data()
    {
        QTest::addColumn<QList<Wordbook>>("list");
        QTest::addColumn<std::optional<QString>>("latest");
        QTest::newRow("empty") << QList<Wordbook>{} << std::optional<QString>();
        // b's March update beats the January and February ones even though b sits in the middle of
        // the list.
        QTest::newRow("greatest time") << QList<Wordbook>{wordbook("a", "2021-01-01T00:00:00.000"), wordbook("b", "2021-03-01T00:00:00.000"),
                                                          wordbook("c", "2021-02-01T00:00:00.000")}
                                       << std::optional<QString>(QStringLiteral("b"));
        // With b and c both at the greatest time, the earlier one in the list is kept.
        QTest::newRow("first of equals") << QList<Wordbook>{wordbook("a", "2021-01-01T00:00:00.000"), wordbook("b", "2021-03-01T00:00:00.000"),
                                                            wordbook("c", "2021-03-01T00:00:00.000")}
                                         << std::optional<QString>(QStringLiteral("b"));
        // The same instant written in UTC and in local time ties; the later local one wins.
        const QString sameInstantLocal =
            QDateTime(QDate(2021, 3, 1), QTime(0, 0), Qt::UTC).toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        // The local string carries no zone, so it is read as local time and names the same instant
        // as the "Z" one; on a UTC+1 machine it reads "2021-03-01T01:00:00.000". Being one
        // millisecond later than both, "later" wins.
        QTest::newRow("zones as instants")
            << QList<Wordbook>{wordbook("utc", "2021-03-01T00:00:00.000Z"), wordbook("local", qPrintable(sameInstantLocal)),
                               wordbook("later", "2021-03-01T00:00:00.001Z")}
            << std::optional<QString>(QStringLiteral("later"));
        // With only the two equal instants, the tie goes to the first in the list, "utc".
        QTest::newRow("zones tie")
            << QList<Wordbook>{wordbook("utc", "2021-03-01T00:00:00.000Z"), wordbook("local", qPrintable(sameInstantLocal))}
            << std::optional<QString>(QStringLiteral("utc"));
    }
    void latestUpdatedWordbook()
    {
        QFETCH(QList<Wordbook>, list);
        QFETCH(std::optional<QString>, latest);
        QCOMPARE(latestId(list), latest);
    }

    // Equality looks at status and list only: a carries an exception and b none, yet they compare
    // equal, while a differing status makes the states unequal.
    void stateEqualityLeavesOutTheError()
    {
        const WordbooksState a(NetworkStatus::failed, std::make_exception_ptr(std::runtime_error("x")), {});
        const WordbooksState b(NetworkStatus::failed, {}, {});
        QVERIFY(a == b);
        QVERIFY(!(a == a.copyWith({.status = NetworkStatus::loading})));
        // An error stays in later states until another failure replaces it.
        QVERIFY(a.copyWith({.status = NetworkStatus::loading}).error == a.error);
    }

    // The first load sends a single fetchWordbooks asking for word maps, and the anonymous user's
    // list holds one unnamed wordbook.
    void loadsTheListAndKeepsItWhileReloading()
    {
        WordbooksCubit cubit;
        StateRecorder<WordbooksState> rec(cubit);
        load(cubit);
        QCOMPARE(names(cubit.state()), QStringList{QStringLiteral("<default>")});
        const auto &sent = f.requests("user.wordbook.fetchWordbooks");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(json::serialize(sent.at(0).params()), std::string("{\"withWordMap\":true}"));

        // The 200 ms delay keeps the second load in flight, so the loading state and the kept list
        // can be checked right after the call returns.
        f.svc->script(QStringLiteral("user.wordbook.fetchWordbooks"), {.delayMs = 200});
        cubit.loadWordbooks();
        QCOMPARE(cubit.state().status, NetworkStatus::loading);
        QCOMPARE(cubit.state().wordbooks().size(), 1);
        QTRY_COMPARE(cubit.state().status, NetworkStatus::succeeded);
        // The recorder was attached before the first load, so its four states cover both loads,
        // two publications each.
        QCOMPARE(rec.states.size(), std::size_t(4));
    }

    // Five faults: an empty list, a wordbook whose _id is a number, a reply without "wordbooks", a
    // service error code and an HTTP 500 status.
    void badListRepliesFailAndKeepTheList_data()
    {
        QTest::addColumn<standin::Fault>("fault");
        QTest::newRow("no wordbook") << standin::Fault::reply(json::object{{"wordbooks", json::array{}}});
        QTest::newRow("unreadable wordbook")
            << standin::Fault::reply(json::object{{"wordbooks", json::array{json::object{{"_id", 1}}}}});
        QTest::newRow("no list") << standin::Fault::reply(json::object{});
        QTest::newRow("service error") << standin::Fault::error(QStringLiteral("INTERNAL"));
        QTest::newRow("http 500") << standin::Fault{.http500 = true};
    }
    void badListRepliesFailAndKeepTheList()
    {
        QFETCH(standin::Fault, fault);
        WordbooksCubit cubit;
        load(cubit);
        const QList<Wordbook> before = cubit.state().wordbooks();
        // The reset drops the requests and toasts of the good load, so the toast check below sees
        // only this failure.
        f.reset();
        f.svc->script(QStringLiteral("user.wordbook.fetchWordbooks"), fault);
        cubit.loadWordbooks();
        QTRY_COMPARE(cubit.state().status, NetworkStatus::failed);
        QVERIFY(cubit.state().wordbooks() == before);
        QVERIFY(cubit.state().error);
        const bool emptyList = QTest::currentDataTag() == QByteArray("no wordbook");
        // An empty list is the holder's own finding: the service call itself went well.
        QCOMPARE(Fixture::toastTexts().contains(Fixture::networkMessage()), !emptyList);
    }

    void createShowsItsToastAndTheNewList()
    {
        WordbooksCubit cubit;
        load(cubit);
        QStringList order;
        // The slot runs on each publication and, for succeeded ones only, records the toasts shown
        // at that moment. A single entry holding exactly the creation toast means one succeeded
        // publication came, and only after the toast.
        connect(&cubit, &StateHolderBase::stateChanged, this, [&order, &cubit] {
            if (cubit.state().status == NetworkStatus::succeeded)
                order.append(Fixture::toastTexts().join(QLatin1Char('|')));
        });
        cubit.createWordbook(QStringLiteral("Reise"));
        QTRY_COMPARE(cubit.state().status, NetworkStatus::succeeded);
        QCOMPARE(names(cubit.state()), (QStringList{QStringLiteral("<default>"), QStringLiteral("Reise")}));
        // The toast is up before the new list goes out.
        QCOMPARE(order, QStringList{S::current().created_successfully()});
        // The creation toast stays up for 2000 ms; toastDuration returns -1 when no toast has that
        // text, which would also fail here.
        QCOMPARE(Fixture::toastDuration(S::current().created_successfully()), 2000);
    }

    void updatesReplaceByIdAndFollowersSeeThem()
    {
        WordbooksCubit cubit;
        load(cubit);
        const QStringList own = names(cubit.state());
        f.reset();
        // The follower is a WordbookCubit bound to the list holder; it and the recorder are
        // created after the load, so the recorder sees only publications from here on.
        WordbookCubit follower(&cubit);
        StateRecorder<WordbooksState> rec(cubit);

        // An unknown id gives an equal list: nothing goes out.
        cubit.updateWithNewWordbook(wordbook("unknown", "2021-01-01T00:00:00.000"));
        QCOMPARE(rec.states.size(), std::size_t(0));

        // A re-read wordbook with words is never equal to the one shown.
        const QString id = cubit.state().wordbooks().at(0).id();
        // A reply-shaped object with one entry in wordMap gives the re-read wordbook a word count
        // of 1, while its id, name and times match the shown one.
        QList<Wordbook> reread = Wordbook::listFromReply(json::object{
            {"wordbooks", json::array{json::object{{"_id", id.toStdString()}, {"name", nullptr},
                                                   {"createdAt", "2021-01-01T00:00:00.000"}, {"updatedAt", "2021-01-01T00:00:00.000"},
                                                   {"wordMap", json::object{{"k1", json::object{{"addedAt", "2021-01-01T00:00:00.000"}}}}}}}}});
        cubit.updateWithNewWordbook(reread.at(0));
        QCOMPARE(rec.states.size(), std::size_t(1));
        QCOMPARE(cubit.state().status, NetworkStatus::succeeded);
        QCOMPARE(cubit.state().wordbooks().at(0).wordCount(), 1);
        // The follower mirrors the holder's whole list state but keeps its own status at initial,
        // since it ran no operation of its own.
        QVERIFY(follower.state().wordbooksState == cubit.state());
        QCOMPARE(follower.state().status, NetworkStatus::initial);

        // After close the follower publishes nothing more.
        follower.close();
        const WordbooksState seen = follower.state().wordbooksState;
        // Emptying the holder's list is a change a still-listening follower would copy; its state
        // must stay what it saw at close.
        cubit.updateWithNewWordbooks({});
        QVERIFY(follower.state().wordbooksState == seen);
    }

    void renameToastsThenUpdatesTheList()
    {
        // There is no separate load: waiting until more than one wordbook is listed and the status
        // is succeeded leaves "Alt", the new one, last in the list.
        WordbooksCubit cubit;
        cubit.createWordbook(QStringLiteral("Alt"));
        QTRY_COMPARE(cubit.state().wordbooks().size() > 1, true);
        QTRY_COMPARE(cubit.state().status, NetworkStatus::succeeded);
        const QString id = cubit.state().wordbooks().constLast().id();
        WordbookCubit renamer(&cubit);
        QList<std::pair<NetworkStatus, QString>> seen; // the holder's status with the name in the list
        // Each publication of the renamer records its status and the last wordbook's name; the
        // first entry is not checked.
        connect(&renamer, &StateHolderBase::stateChanged, this, [&seen, &renamer] {
            const WordbookState &s = renamer.state();
            seen.append({s.status, s.wordbooksState.wordbooks().constLast().name().value_or(QString())});
        });
        f.reset();
        renamer.renameWordbook(id, QStringLiteral("Neu"));
        // The id being worked on is set as soon as renameWordbook returns, before any reply.
        QCOMPARE(renamer.state().wordbookIdWorkingOn, std::optional<QString>(id));
        QTRY_COMPARE(renamer.state().wordbooksState.wordbooks().constLast().name(), std::optional<QString>(QStringLiteral("Neu")));
        // Succeeded goes out before the list changes.
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen.at(1), std::make_pair(NetworkStatus::succeeded, QStringLiteral("Alt")));
        QCOMPARE(seen.at(2), std::make_pair(NetworkStatus::succeeded, QStringLiteral("Neu")));
        QCOMPARE(Fixture::toastTexts(), QStringList{S::current().renamed_successfully()});
        // The request carries the wordbook id and the new name as strings; textOf gives an empty
        // string for any other JSON type, which would fail these comparisons.
        const auto params = f.requests("user.wordbook.renameWordbook").at(0).params();
        QCOMPARE(textOf(params.at("wordbookId")), id);
        QCOMPARE(textOf(params.at("newName")), QStringLiteral("Neu"));
    }

    // A service error code on rename sets the renamer to failed with an error, shows only the
    // network toast and leaves the holder's list untouched.
    void renameWithAnErrorCodeFails()
    {
        WordbooksCubit cubit;
        load(cubit);
        WordbookCubit renamer(&cubit);
        const QList<Wordbook> before = cubit.state().wordbooks();
        f.svc->script(QStringLiteral("user.wordbook.renameWordbook"), standin::Fault::error(QStringLiteral("WORDBOOK_NOT_FOUND")));
        renamer.renameWordbook(before.at(0).id(), QStringLiteral("X"));
        QTRY_COMPARE(renamer.state().status, NetworkStatus::failed);
        QVERIFY(renamer.state().error);
        QCOMPARE(Fixture::toastTexts(), QStringList{Fixture::networkMessage()});
        QVERIFY(cubit.state().wordbooks() == before);
    }

    void removeHandsTheRemainingListOn()
    {
        WordbooksCubit cubit;
        cubit.createWordbook(QStringLiteral("Weg"));
        QTRY_COMPARE(cubit.state().status, NetworkStatus::succeeded);
        // The count includes the default wordbook and "Weg", so the first removal should leave
        // count - 1.
        const int count = int(cubit.state().wordbooks().size());
        WordbookCubit remover(&cubit);
        f.reset();
        // This removes the last wordbook, "Weg"; the holder's list ends one shorter, and the
        // removal toast is the only toast.
        remover.removeWordbook(cubit.state().wordbooks().constLast().id());
        QTRY_COMPARE(remover.state().status, NetworkStatus::succeeded);
        QCOMPARE(cubit.state().wordbooks().size(), count - 1);
        QCOMPARE(Fixture::toastTexts(), QStringList{S::current().removed_successfully()});

        // A remaining list with no wordbook is a failure, and the list stays.
        f.reset();
        // Here no toast of any kind appears, not even the removal one, and the list keeps the
        // count left by the first removal.
        f.svc->script(QStringLiteral("user.wordbook.removeWordbook"), standin::Fault::reply(json::object{{"wordbooks", json::array{}}}));
        remover.removeWordbook(cubit.state().wordbooks().constLast().id());
        QTRY_COMPARE(remover.state().status, NetworkStatus::failed);
        QCOMPARE(cubit.state().wordbooks().size(), count - 1);
        QVERIFY(Fixture::toastTexts().isEmpty());
    }

    // Create, rename and remove whose answer was lost after the service acted: the operation
    // counts as failed, the list is read again and shows what the service holds.
    void aLostAnswerReadsTheListAgain_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("create") << "user.wordbook.createWordbook";
        QTest::newRow("rename") << "user.wordbook.renameWordbook";
        QTest::newRow("remove") << "user.wordbook.removeWordbook";
    }
    // "Alt" is created first so that it is last in the list: rename replaces that last name,
    // remove drops it, and create appends "Neu" after it.
    void aLostAnswerReadsTheListAgain()
    {
        QFETCH(QString, action);
        WordbooksCubit cubit;
        load(cubit);
        const int before = int(cubit.state().wordbooks().size());
        cubit.createWordbook(QStringLiteral("Alt"));
        QTRY_COMPARE(cubit.state().wordbooks().size(), before + 1);
        QTRY_COMPARE(cubit.state().status, NetworkStatus::succeeded);
        const QString id = cubit.state().wordbooks().constLast().id();
        WordbookCubit holder(&cubit);
        f.reset();
        // The lost answer is scripted after the reset, so it applies only to this action and not
        // to the creation of "Alt".
        f.svc->script(action, standin::Fault{.loseAnswer = true});
        QStringList expected = names(cubit.state());
        if (action.endsWith(u"createWordbook")) {
            cubit.createWordbook(QStringLiteral("Neu"));
            expected.append(QStringLiteral("Neu"));
        } else if (action.endsWith(u"renameWordbook")) {
            holder.renameWordbook(id, QStringLiteral("Neu"));
            expected.last() = QStringLiteral("Neu");
        } else {
            holder.removeWordbook(id);
            expected.removeLast();
        }
        QTRY_COMPARE(names(cubit.state()), expected);
        QCOMPARE(cubit.state().status, NetworkStatus::succeeded);
        // One call of the action and one re-read show the holder neither repeated the action nor
        // loaded more than once; the re-read's succeeded status is the one left standing.
        QCOMPARE(f.requests(action.toLatin1().constData()).size(), 1);
        QCOMPARE(f.requests("user.wordbook.fetchWordbooks").size(), 1);
    }

    // A change of user drops the list at once and loads the new user's; replies to what the
    // former user asked for are not published.
    void switchingUserDropsTheListAndLeavesOutFormerReplies()
    {
        // Both scripts queue for fetchWordbooks. The first answers the load issued before the
        // switch with a foreign list after 100 ms.
        WordbooksCubit cubit;
        load(cubit);
        const QStringList own = names(cubit.state());
        f.reset();
        WordbookCubit follower(&cubit);
        StateRecorder<WordbooksState> rec(cubit);
        const json::value foreign = json::object{
            {"wordbooks", json::array{json::object{{"_id", "foreign"}, {"name", "Privat"}, {"createdAt", "2021-01-01T00:00:00.000"},
                                                   {"updatedAt", "2021-01-01T00:00:00.000"}, {"wordMap", json::object{}}}}}};
        // The former user's load answers first, the new user's after it.
        f.svc->script(QStringLiteral("user.wordbook.fetchWordbooks"), {.data = foreign, .delayMs = 100});
        // This script answers the load that switchUser starts, after 400 ms and with the service's
        // own list, so the foreign reply arrives first and must be dropped.
        f.svc->script(QStringLiteral("user.wordbook.fetchWordbooks"), {.delayMs = 400});
        cubit.loadWordbooks();

        // switchUser(true) empties the list and the follower's copy before it returns, and it sets
        // the status to loading for the new load.
        cubit.switchUser(true);
        QCOMPARE(cubit.state().status, NetworkStatus::loading);
        QVERIFY(cubit.state().wordbooks().isEmpty());
        QVERIFY(follower.state().wordbooksState.wordbooks().isEmpty());
        QTRY_COMPARE(cubit.state().status, NetworkStatus::succeeded);
        // The same anonymous session is still signed in, so the new load returns the list seen
        // before.
        QCOMPARE(names(cubit.state()), own);
        // Every recorded state is checked, so even a brief publication of the foreign "Privat"
        // list would fail.
        for (const WordbooksState &s : rec.states)
            QVERIFY(!names(s).contains(QStringLiteral("Privat")));
        QCOMPARE(f.requests("user.wordbook.fetchWordbooks").size(), 2);

        // Without a user nothing is asked for.
        cubit.switchUser(false);
        // Without a user, the holder returns to initial with an empty list, and the request count
        // stays at two.
        QCOMPARE(cubit.state().status, NetworkStatus::initial);
        QVERIFY(cubit.state().wordbooks().isEmpty());
        QCOMPARE(f.requests("user.wordbook.fetchWordbooks").size(), 2);
    }

    // The create reply is delayed by 100 ms, so close() runs while it is in flight.
    void closedHolderPublishesNothingButToasts()
    {
        WordbooksCubit cubit;
        load(cubit);
        const QStringList before = names(cubit.state());
        f.svc->script(QStringLiteral("user.wordbook.createWordbook"), {.delayMs = 100});
        cubit.createWordbook(QStringLiteral("Spät"));
        cubit.close();
        // Closing drops every listener; what shows a publication now is the signal and the state.
        QSignalSpy published(&cubit, &StateHolderBase::stateChanged);
        // The creation toast still appears once the reply lands, yet no state goes out: the status
        // stays at the loading set by the call, and the list keeps its earlier names.
        QTRY_VERIFY(Fixture::toastTexts().contains(S::current().created_successfully()));
        QCOMPARE(published.count(), 0);
        QCOMPARE(cubit.state().status, NetworkStatus::loading);
        QCOMPARE(names(cubit.state()), before);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; the moc include supplies the
// meta-object code for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TstWordbooksCubit)
#include "tst_wordbooks_cubit.moc"
