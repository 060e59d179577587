#include "common/bloc/cubit.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

struct CounterState : NetworkBaseState
{
    int value = 0;
    bool operator==(const CounterState &) const = default;
};

CounterState makeState(NetworkStatus status, int value, std::exception_ptr error = {})
{
    CounterState s;
    s.status = status;
    s.value = value;
    s.error = std::move(error);
    return s;
}

class CounterCubit : public Cubit<CounterState>
{
public:
    CounterCubit() : Cubit(CounterState{}) {}
    using Cubit::emit;

    QList<QString> errors;

protected:
    void onError(std::exception_ptr error) override { errors.append(describeError(error)); }
};

// Records every state a listener receives.
struct Recorder
{
    QList<CounterState> states;
    StateSubscription subscription;
    explicit Recorder(CounterCubit &cubit)
        : subscription(cubit.listen([this](const CounterState &s) { states.append(s); }))
    {}
};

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
        QTest::newRow("only the error differs") << int(NetworkStatus::initial) << 0 << true << false;
        QTest::newRow("other status") << int(NetworkStatus::loading) << 0 << false << true;
        QTest::newRow("subclass field differs") << int(NetworkStatus::initial) << 1 << false << true;
    }
    void publishesOnlyChangedStates()
    {
        QFETCH(int, status);
        QFETCH(int, value);
        QFETCH(bool, withError);
        QFETCH(bool, published);
        CounterCubit cubit;
        Recorder rec(cubit);
        QSignalSpy changed(&cubit, &StateHolderBase::stateChanged);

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
        cubit.emit(makeState(NetworkStatus::succeeded, 1));
        cubit.emit(makeState(NetworkStatus::failed, 1, error("e")));
        QCOMPARE(rec.states.size(), 2);
        QCOMPARE(rec.states.at(0).status, NetworkStatus::succeeded);
        QCOMPARE(rec.states.at(1).status, NetworkStatus::failed);
        QCOMPARE(StateHolderBase::describeError(rec.states.at(1).error), QStringLiteral("e"));
    }

    void nothingAfterClose()
    {
        CounterCubit cubit;
        Recorder rec(cubit);
        QSignalSpy closed(&cubit, &StateHolderBase::closedChanged);
        cubit.close();
        cubit.close();
        QCOMPARE(closed.size(), 1);
        QVERIFY(cubit.isClosed());
        QVERIFY(!rec.subscription.isActive());

        QVERIFY(!cubit.emit(makeState(NetworkStatus::loading, 5)));
        QCOMPARE(cubit.state().status, NetworkStatus::initial);
        QVERIFY(rec.states.isEmpty());

        Recorder late(cubit);
        QVERIFY(!late.subscription.isActive());
        cubit.addError(error("after close"));
        QVERIFY(cubit.errors.isEmpty());
    }

    void closeFromAListenerStopsTheRest()
    {
        CounterCubit cubit;
        cubit.listen([&](const CounterState &) { cubit.close(); });
        Recorder rec(cubit);
        cubit.emit(makeState(NetworkStatus::loading, 0));
        QVERIFY(rec.states.isEmpty());
    }

    void cancelledSubscriptionsGetNothing()
    {
        CounterCubit cubit;
        Recorder kept(cubit);
        Recorder cancelled(cubit);
        cancelled.subscription.cancel();
        cancelled.subscription.cancel(); // twice is harmless
        cubit.emit(makeState(NetworkStatus::loading, 0));
        QCOMPARE(kept.states.size(), 1);
        QVERIFY(cancelled.states.isEmpty());
    }

    void cancelDuringAPublication()
    {
        CounterCubit cubit;
        StateSubscription victim;
        cubit.listen([&](const CounterState &) { victim.cancel(); });
        int victimCalls = 0;
        victim = cubit.listen([&](const CounterState &) { ++victimCalls; });
        cubit.emit(makeState(NetworkStatus::loading, 0));
        QCOMPARE(victimCalls, 0);
    }

    void contextEndsTheListener()
    {
        CounterCubit cubit;
        int calls = 0;
        auto *context = new QObject;
        cubit.listen([&](const CounterState &) { ++calls; }, context);
        cubit.emit(makeState(NetworkStatus::loading, 0));
        delete context;
        cubit.emit(makeState(NetworkStatus::failed, 0));
        QCOMPARE(calls, 1);
    }

    void errorHook()
    {
        CounterCubit cubit;
        QSignalSpy reported(&cubit, &StateHolderBase::errorOccurred);
        cubit.addError(error("boom"));
        QCOMPARE(cubit.errors, QList<QString>{QStringLiteral("boom")});
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), QStringLiteral("boom"));

        // A failing listener reaches the hook and does not stop the others.
        cubit.listen([](const CounterState &) { throw std::logic_error("listener failed"); });
        Recorder after(cubit);
        cubit.emit(makeState(NetworkStatus::loading, 0));
        QCOMPARE(after.states.size(), 1);
        QCOMPARE(cubit.errors.last(), QStringLiteral("listener failed"));
    }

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
        cubit.listen([&](const Input &) { ++calls; });
        QVERIFY(cubit.emit(Input{}));
        QVERIFY(cubit.emit(Input{}));
        QCOMPARE(calls, 2);
        QCOMPARE(cubit.networkStatus(), NetworkStatus::initial);
    }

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
