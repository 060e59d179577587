/*
 * Tests Cubit<State> and its StateHolderBase through a small counter cubit. The tests expect emit
 * to publish a state only when it differs from the current one by the state's operator==,
 * listeners to receive it through stateChanged, and close to stop later publications and error
 * reports. CounterState adds a value to NetworkBaseState, so a test can build states that differ
 * only in status, only in error or only in value; makeState builds them. Recorder connects each
 * listener through its own QObject context, so a test can end that listener by destroying the
 * context. Other tests cover whenSettled, the error hook, describeError and the status and
 * isLoading properties that QML reads.
 */
#include "common/bloc/cubit.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

struct CounterState : NetworkBaseState
{
    int value = 0;
    // The defaulted comparison compares the NetworkBaseState part first and then value. The base
    // part ignores the error (see baseStateComparesStatusOnly), so two CounterStates that differ
    // only in their error compare equal.
    bool operator==(const CounterState &) const = default;
};

// The error defaults to an empty exception_ptr, so a state built without one carries no error.
CounterState makeState(NetworkStatus status, int value, std::exception_ptr error = {})
{
    CounterState s;
    s.status = status;
    s.value = value;
    s.error = std::move(error);
    return s;
}

// Makes the protected emit callable from the tests and keeps the describeError text of each error
// that reaches onError, so a test can see whether the hook ran.
class CounterCubit : public Cubit<CounterState>
{
public:
    CounterCubit() : Cubit(CounterState{}) {}
    using Cubit::emit;

    QList<QString> errors;

protected:
    void onError(std::exception_ptr error) override { errors.append(describeError(error)); }
};

// Records every state a listener receives, connected through its own context.
struct Recorder
{
    QList<CounterState> states;
    // Held in a unique_ptr so a test can destroy the context with reset(). Qt then drops the
    // connection, which ends this listener.
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    // Declared after context, so the context already exists when the initializer passes
    // context.get() to connect. The connection converts to false once Qt has broken it, which
    // tests check with !rec.connection.
    QMetaObject::Connection connection;
    // The lambda captures this, so a Recorder must stay in place while it is connected. It reads
    // cubit.state() when the signal arrives, so it records the state as it is when the listener
    // runs.
    explicit Recorder(CounterCubit &cubit)
        : connection(QObject::connect(&cubit, &StateHolderBase::stateChanged, context.get(),
                                      [this, &cubit] { states.append(cubit.state()); }))
    {}
};

// Wraps a runtime_error. describeError is expected to return its what() text, as errorHook checks.
std::exception_ptr error(const char *what)
{
    return std::make_exception_ptr(std::runtime_error(what));
}

} // namespace

class TestBloc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void statusTextForm_data()
    {
        QTest::addColumn<NetworkStatus>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("initial") << NetworkStatus::initial << "NetworkStatus.initial";
        QTest::newRow("loading") << NetworkStatus::loading << "NetworkStatus.loading";
        QTest::newRow("succeeded") << NetworkStatus::succeeded << "NetworkStatus.succeeded";
        QTest::newRow("failed") << NetworkStatus::failed << "NetworkStatus.failed";
    }
    void statusTextForm()
    {
        QFETCH(NetworkStatus, status);
        QFETCH(QString, text);
        QCOMPARE(toString(status), text);
    }

    // Equality of base states looks at the status alone, so two failed states with different
    // errors count as the same state.
    void baseStateComparesStatusOnly()
    {
        NetworkBaseState a{NetworkStatus::failed, error("A")};
        NetworkBaseState b{NetworkStatus::failed, error("B")};
        NetworkBaseState c{NetworkStatus::succeeded, {}};
        QVERIFY(a == b);
        QVERIFY(!(a == c));
    }

    void publishesOnlyChangedStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("withError");
        QTest::addColumn<bool>("published");
        // The cubit starts at (initial, 0) with no error.
        QTest::newRow("same state") << int(NetworkStatus::initial) << 0 << false << false;
        // Only the error differs from (initial, 0). CounterState's comparison ignores the error,
        // so this state is not published.
        QTest::newRow("only the error differs") << int(NetworkStatus::initial) << 0 << true << false;
        QTest::newRow("other status") << int(NetworkStatus::loading) << 0 << false << true;
        // The status matches but value is 1 instead of 0. The defaulted comparison sees a change,
        // and the state is published.
        QTest::newRow("subclass field differs") << int(NetworkStatus::initial) << 1 << false << true;
    }
    // Each row emits one state into a fresh cubit. Four things must agree: emit's return value,
    // the Recorder, the raw signal and the visible state. Either all of them show the new state,
    // or the cubit still holds (initial, 0).
    void publishesOnlyChangedStates()
    {
        QFETCH(int, status);
        QFETCH(int, value);
        QFETCH(bool, withError);
        QFETCH(bool, published);
        CounterCubit cubit;
        Recorder rec(cubit);
        QSignalSpy changed(&cubit, &StateHolderBase::stateChanged);

        // For rows without an error, nullptr converts to an empty exception_ptr.
        const auto next = makeState(NetworkStatus(status), value, withError ? error("x") : nullptr);
        QCOMPARE(cubit.emit(next), published);
        QCOMPARE(rec.states.size(), published ? 1 : 0);
        QCOMPARE(changed.size(), published ? 1 : 0);
        QCOMPARE(cubit.state().value, published ? value : 0);
        QCOMPARE(cubit.networkStatus(), published ? NetworkStatus(status) : NetworkStatus::initial);
    }

    void listenersSeeNewStatesInOrder()
    {
        CounterCubit cubit;
        cubit.emit(makeState(NetworkStatus::loading, 0));
        Recorder rec(cubit); // subscribed late: the current state is not replayed
        cubit.emit(makeState(NetworkStatus::succeeded, 1));
        // This state equals the current one and is dropped. So only two of the three emits after
        // subscribing reach the recorder.
        cubit.emit(makeState(NetworkStatus::succeeded, 1));
        cubit.emit(makeState(NetworkStatus::failed, 1, error("e")));
        QCOMPARE(rec.states.size(), 2);
        QCOMPARE(rec.states.at(0).status, NetworkStatus::succeeded);
        QCOMPARE(rec.states.at(1).status, NetworkStatus::failed);
        // The failed state reaches the listener together with its error, and describeError gives
        // back the runtime_error's text.
        QCOMPARE(StateHolderBase::describeError(rec.states.at(1).error), QStringLiteral("e"));
    }

    void nothingAfterClose()
    {
        CounterCubit cubit;
        Recorder rec(cubit);
        QSignalSpy closed(&cubit, &StateHolderBase::closedChanged);
        cubit.close();
        // A second close must not signal closedChanged again.
        cubit.close();
        QCOMPARE(closed.size(), 1);
        QVERIFY(cubit.isClosed());
        QVERIFY(cubit.property("isClosed").toBool());
        // Closing is expected to break the connections that already exist.
        QVERIFY(!rec.connection);

        // What QML binds to is the state signal: it stays silent with the state.
        QSignalSpy changed(&cubit, &StateHolderBase::stateChanged);
        QSignalSpy reported(&cubit, &StateHolderBase::errorOccurred);
        // A listener connected after close must also receive nothing.
        Recorder late(cubit);
        // On a closed cubit, emit returns false and the state stays at (initial, 0).
        QVERIFY(!cubit.emit(makeState(NetworkStatus::loading, 5)));
        QCOMPARE(cubit.state().status, NetworkStatus::initial);
        QCOMPARE(cubit.property("status").value<NetworkStatus>(), NetworkStatus::initial);
        QVERIFY(rec.states.isEmpty());
        QVERIFY(late.states.isEmpty());
        QCOMPARE(changed.size(), 0);

        // After close, addError neither calls onError nor signals errorOccurred.
        cubit.addError(error("after close"));
        QVERIFY(cubit.errors.isEmpty());
        QCOMPARE(reported.size(), 0);
    }

    // A binding in QML follows the holder until it is closed, and not after.
    void closedHolderIsSilentToQml()
    {
        CounterCubit cubit;
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("holder"), &cubit);
        QQmlComponent component(&engine);
        // The QML object binds status and isLoading to the holder and counts its own status
        // changes. If stateChanged were to fire after close, changes would rise above 1.
        component.setData("import QtQml\n"
                          "QtObject { property int changes: 0; property int status: holder.status;"
                          " property bool loading: holder.isLoading; onStatusChanged: changes++ }",
                          QUrl());
        // The unique_ptr owns the created object. create returns null when the QML has an error,
        // and errorString then explains it.
        const std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        cubit.emit(makeState(NetworkStatus::loading, 0));
        QCOMPARE(page->property("status").toInt(), int(NetworkStatus::loading));
        QVERIFY(page->property("loading").toBool());
        QCOMPARE(page->property("changes").toInt(), 1);

        cubit.close();
        cubit.emit(makeState(NetworkStatus::succeeded, 0));
        // After close the bindings keep the last published values, so status stays loading instead
        // of succeeded.
        QCOMPARE(page->property("status").toInt(), int(NetworkStatus::loading));
        QVERIFY(page->property("loading").toBool());
        QCOMPARE(page->property("changes").toInt(), 1);
    }

    // Listeners run in connection order. before records the state, the middle listener closes the
    // cubit, and after gets nothing and is disconnected, even though the same publication was
    // still under way.
    void closeFromAListenerStopsTheRest()
    {
        CounterCubit cubit;
        Recorder before(cubit);
        QObject context;
        QObject::connect(&cubit, &StateHolderBase::stateChanged, &context, [&] { cubit.close(); });
        Recorder after(cubit);
        cubit.emit(makeState(NetworkStatus::loading, 0));
        QVERIFY(cubit.isClosed());
        QCOMPARE(before.states.size(), 1);
        QVERIFY(after.states.isEmpty());
        QVERIFY(!after.connection);
    }

    // A listener ends with its context, also when another listener destroys that context in the
    // middle of a publication.
    void contextEndsTheListener_data()
    {
        QTest::addColumn<bool>("duringAPublication");
        QTest::newRow("between publications") << false;
        QTest::newRow("during a publication") << true;
    }
    void contextEndsTheListener()
    {
        QFETCH(bool, duringAPublication);
        CounterCubit cubit;
        auto victim = std::make_unique<Recorder>(cubit);
        QList<CounterState> &seen = victim->states;
        QObject killer;
        // For this row the victim's listener is reconnected after killer's. killer then runs first
        // and destroys the victim's context on value 1, before the victim's slot is reached.
        if (duringAPublication) {
            QObject::disconnect(victim->connection);
            QObject::connect(&cubit, &StateHolderBase::stateChanged, &killer, [&] {
                if (cubit.state().value == 1)
                    victim->context.reset();
            });
            // The new lambda appends to seen directly. seen lives in the Recorder, which victim
            // keeps alive until the end of the test.
            victim->connection = QObject::connect(&cubit, &StateHolderBase::stateChanged, victim->context.get(),
                                                  [&seen, &cubit] { seen.append(cubit.state()); });
        }
        cubit.emit(makeState(NetworkStatus::loading, 0));
        if (!duringAPublication)
            victim->context.reset();
        cubit.emit(makeState(NetworkStatus::loading, 1));
        cubit.emit(makeState(NetworkStatus::loading, 2));
        // Both rows expect only the value 0 state. On the value 1 publication the context is
        // either already gone or destroyed before the victim's slot runs.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.at(0).value, 0);
        QVERIFY(!victim->connection);
    }

    void whenSettledCallsOnceWithTheOutcome_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::newRow("succeeded") << int(NetworkStatus::succeeded);
        QTest::newRow("failed") << int(NetworkStatus::failed);
    }
    void whenSettledCallsOnceWithTheOutcome()
    {
        QFETCH(int, outcome);
        CounterCubit cubit;
        QObject context;
        QList<NetworkStatus> settled;
        // The callback is expected to fire once, on the first succeeded or failed state; loading
        // does not settle it. Its own emit of (succeeded, 99) runs inside the call and must not
        // call it again.
        cubit.whenSettled(&context, [&](NetworkStatus status) {
            settled.append(status);
            // Publishing again from inside reaches no second call.
            cubit.emit(makeState(NetworkStatus::succeeded, 99));
        });
        cubit.emit(makeState(NetworkStatus::loading, 0));
        QVERIFY(settled.isEmpty());
        cubit.emit(makeState(NetworkStatus(outcome), 1));
        // Replaces the 99 that the callback published, so value ends at 2. This state is failed,
        // yet it reaches no second callback.
        cubit.emit(makeState(NetworkStatus::failed, 2));
        QCOMPARE(settled, QList<NetworkStatus>{NetworkStatus(outcome)});
        QCOMPARE(cubit.state().value, 2);
    }

    void whenSettledEndsWithItsContext()
    {
        CounterCubit cubit;
        int calls = 0;
        auto context = std::make_unique<QObject>();
        // whenSettled returns its connection. The connection turns false once the context is
        // destroyed, so the later succeeded state reaches no callback.
        const QMetaObject::Connection connection =
            cubit.whenSettled(context.get(), [&](NetworkStatus) { ++calls; });
        QVERIFY(connection);
        context.reset();
        QVERIFY(!connection);
        cubit.emit(makeState(NetworkStatus::succeeded, 0));
        QCOMPARE(calls, 0);
    }

    void errorHook()
    {
        CounterCubit cubit;
        QSignalSpy reported(&cubit, &StateHolderBase::errorOccurred);
        // addError is expected to run onError and also to signal errorOccurred with the
        // describeError text.
        cubit.addError(error("boom"));
        QCOMPARE(cubit.errors, QList<QString>{QStringLiteral("boom")});
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), QStringLiteral("boom"));
        // An exception that is not a std::exception is described as "unknown error". An empty
        // exception_ptr gives a null QString.
        QCOMPARE(StateHolderBase::describeError(std::make_exception_ptr(42)), QStringLiteral("unknown error"));
        QCOMPARE(StateHolderBase::describeError({}), QString());
    }

    // Input has no operator==, so each emit is published and returns true, even for two equal
    // default states. networkStatus reads initial for a state that is not built on
    // NetworkBaseState.
    void statesWithoutEqualityAreAlwaysPublished()
    {
        struct Input
        {
            QString email;
        };
        struct InputCubit : Cubit<Input>
        {
            InputCubit() : Cubit(Input{}) {}
            using Cubit::emit;
        } cubit;
        int calls = 0;
        // The cubit itself is the context, so the counter lives as long as the connection.
        QObject::connect(&cubit, &StateHolderBase::stateChanged, &cubit, [&] { ++calls; });
        QVERIFY(cubit.emit(Input{}));
        QVERIFY(cubit.emit(Input{}));
        QCOMPARE(calls, 2);
        QCOMPARE(cubit.networkStatus(), NetworkStatus::initial);
    }

    // Reads the properties through the StateHolderBase pointer, the way QML sees them. isLoading
    // is true while the status is loading and false once it is succeeded.
    void qmlFacadeFollowsTheStatus()
    {
        CounterCubit cubit;
        StateHolderBase *base = &cubit;
        QSignalSpy changed(base, &StateHolderBase::stateChanged);
        cubit.emit(makeState(NetworkStatus::loading, 0));
        QVERIFY(base->property("isLoading").toBool());
        QCOMPARE(base->property("status").value<NetworkStatus>(), NetworkStatus::loading);
        cubit.emit(makeState(NetworkStatus::succeeded, 0));
        QVERIFY(!base->property("isLoading").toBool());
        QCOMPARE(changed.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestBloc)
#include "tst_bloc.moc"
