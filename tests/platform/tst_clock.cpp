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
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
