#include "platform/termination_signals.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

namespace {

void (*dispositionOf(int signalNumber))(int)
{
    struct sigaction current = {};
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

} // namespace

class TestTerminationSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachArrivesOnTheEventLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void eachArrivesOnTheEventLoop()
    {
        QFETCH(int, signalNumber);
        TerminationSignals routed;
        QVERIFY(routed.isActive());
        QSignalSpy received(&routed, &TerminationSignals::received);
        QVERIFY(dispositionOf(signalNumber) != SIG_DFL);

        std::raise(signalNumber);
        // Nothing runs inside the handler: the report waits for the loop.
        QCOMPARE(received.size(), 0);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toInt(), signalNumber);
        // A second one would end the process as the system does by default.
        QVERIFY(dispositionOf(signalNumber) == SIG_DFL);
    }

    void signalsBeforeTheLoopRunsArriveInOrder()
    {
        TerminationSignals routed;
        QSignalSpy received(&routed, &TerminationSignals::received);
        std::raise(SIGTERM);
        std::raise(SIGINT);
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received.at(0).at(0).toInt(), SIGTERM);
        QCOMPARE(received.at(1).at(0).toInt(), SIGINT);
    }

    void destroyingGivesBackTheFormerHandlers()
    {
        std::signal(SIGHUP, SIG_IGN);
        const auto termBefore = dispositionOf(SIGTERM);
        {
            TerminationSignals routed;
            QVERIFY(dispositionOf(SIGHUP) != SIG_IGN);
            // One at a time: a second one leaves the signals to the first.
            TerminationSignals second;
            QVERIFY(!second.isActive());
        }
        QVERIFY(dispositionOf(SIGHUP) == SIG_IGN);
        QVERIFY(dispositionOf(SIGTERM) == termBefore);
        std::signal(SIGHUP, SIG_DFL);
        // And a new one can take them again.
        TerminationSignals again;
        QVERIFY(again.isActive());
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_termination_signals.moc"
