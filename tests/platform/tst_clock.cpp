#include "platform/clock.h"

#include <QtTest>

class TestClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Clock::setNowForTesting(std::nullopt); }

    void setAndAdvance()
    {
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
        Clock::setNowForTesting(start);
        QCOMPARE(Clock::now(), start);
        Clock::advanceForTesting(10'000);
        QCOMPARE(Clock::nowMs(), 1'700'000'010'000);

        Clock::setNowForTesting(std::nullopt);
        const qint64 real = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(qAbs(Clock::nowMs() - real) < 60'000);
    }

    void systemTimeIsLocalAndMoves()
    {
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QDateTime first = Clock::now();
        QCOMPARE(first.timeSpec(), Qt::LocalTime);
        QVERIFY(first.toMSecsSinceEpoch() >= before);
        QVERIFY(first.toMSecsSinceEpoch() <= Clock::nowMs());
        // A value kept from an earlier call never stands in for a later millisecond.
        QTRY_VERIFY(Clock::now() > first);
        QVERIFY(Clock::now().toMSecsSinceEpoch() <= QDateTime::currentMSecsSinceEpoch());

        // A time set for testing wins over a remembered system time, and gives way again.
        const QDateTime fixed = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
        Clock::setNowForTesting(fixed);
        QCOMPARE(Clock::now(), fixed);
        Clock::setNowForTesting(std::nullopt);
        QVERIFY(Clock::now() > fixed);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
