// One run at a time: who arrives while it runs shares it, failure included; the next call after
// it ends starts another.
#include "util/run_detached.h"
#include "util/single_flight.h"

#include <QCoro/QCoroSignal>
#include <QtTest>

#include <stdexcept>

namespace {

class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

struct Runs
{
    int started = 0;
    bool fail = false;
};

QCoro::Task<void> body(Gate *gate, Runs *runs)
{
    ++runs->started;
    co_await qCoro(gate, &Gate::opened);
    if (runs->fail)
        throw std::runtime_error("refused");
}

// Runs the flight for one caller and writes what it saw.
QCoro::Task<void> caller(SingleFlight *flight, Gate *gate, Runs *runs, QString *outcome)
{
    try {
        co_await flight->run([gate, runs] { return body(gate, runs); });
        *outcome = QStringLiteral("done");
    } catch (const std::runtime_error &e) {
        *outcome = QString::fromUtf8(e.what());
    }
}

} // namespace

class TstSingleFlight : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void callersMeanwhileShareTheRunAndItsOutcome_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("success") << false;
        QTest::newRow("failure") << true;
    }
    void callersMeanwhileShareTheRunAndItsOutcome()
    {
        QFETCH(bool, fail);
        SingleFlight flight;
        Gate gate;
        Runs runs{.fail = fail};
        QString first, second;
        runDetached(caller(&flight, &gate, &runs, &first), nullptr);
        runDetached(caller(&flight, &gate, &runs, &second), nullptr);
        QCOMPARE(runs.started, 1);
        QVERIFY(flight.running());
        Q_EMIT gate.opened();
        const QString expected = fail ? QStringLiteral("refused") : QStringLiteral("done");
        QTRY_COMPARE(first, expected);
        QTRY_COMPARE(second, expected);
        QVERIFY(!flight.running());

        // Over: the next call runs again.
        QString third;
        runDetached(caller(&flight, &gate, &runs, &third), nullptr);
        QCOMPARE(runs.started, 2);
        Q_EMIT gate.opened();
        QTRY_COMPARE(third, expected);
    }

    // A run whose first, synchronous steps reach a caller (through a notification it sends) is
    // shared by that caller too, though it was not kept yet when the caller came.
    void aCallerReachedFromTheStartSharesTheRun()
    {
        SingleFlight flight;
        Gate gate;
        Runs runs;
        QString outer, inner;
        const auto start = [&]() -> QCoro::Task<void> {
            ++runs.started;
            runDetached(caller(&flight, &gate, &runs, &inner), nullptr);
            co_await qCoro(&gate, &Gate::opened);
        };
        runDetached([&]() -> QCoro::Task<void> {
            co_await flight.run(start);
            outer = QStringLiteral("done");
        }(), nullptr);
        QTRY_VERIFY(flight.running());
        QCoreApplication::processEvents();
        Q_EMIT gate.opened();
        QTRY_COMPARE(outer, QStringLiteral("done"));
        QTRY_COMPARE(inner, QStringLiteral("done"));
        QCOMPARE(runs.started, 1);
    }

    void joinWaitsForTheRunningOneOnly()
    {
        SingleFlight flight;
        Gate gate;
        Runs runs;
        bool joined = false;
        auto join = [](SingleFlight *f, bool *out) -> QCoro::Task<void> {
            co_await f->join();
            *out = true;
        };
        runDetached(join(&flight, &joined), nullptr);
        QVERIFY(joined); // nothing runs: at once
        joined = false;
        QString outcome;
        runDetached(caller(&flight, &gate, &runs, &outcome), nullptr);
        runDetached(join(&flight, &joined), nullptr);
        QVERIFY(!joined);
        Q_EMIT gate.opened();
        QTRY_VERIFY(joined);
        QCOMPARE(runs.started, 1);
    }
};

QTEST_GUILESS_MAIN(TstSingleFlight)
#include "tst_single_flight.moc"
