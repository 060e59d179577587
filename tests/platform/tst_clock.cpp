/*
 * Tests Clock, the program's source of the current time. An installed source such as
 * SettableTimeSource replaces the system time until setSource(nullptr) removes it, and the
 * testsupport helpers set, advance or release a fixed time. cleanup() removes any installed source
 * so each test starts on the system time.
 */
#include "platform/clock.h"
#include "support/doubles/settable_time_source.h"

#include <QtTest>

class TestClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Clock::setSource(nullptr); }

    void readsTheInstalledSource()
    {
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
        auto source = std::make_shared<SettableTimeSource>(start);
        Clock::setSource(source);
        QCOMPARE(Clock::now(), start);
        source->advance(10'000);
        // Worked: 1'700'000'000'000 ms plus the 10'000 ms advance reads as 1'700'000'010'000.
        QCOMPARE(Clock::nowMs(), 1'700'000'010'000);
        QCOMPARE(Clock::now(), start.addMSecs(10'000));

        Clock::setSource(nullptr);
        const qint64 real = QDateTime::currentMSecsSinceEpoch();
        // Back on system time, the reading only has to fall within a minute of the real clock.
        QVERIFY(qAbs(Clock::nowMs() - real) < 60'000);
    }

    void settingAndAdvancingForTests()
    {
        // Advancing without a set time first fixes it at the present.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        testsupport::advanceClock(3'600'000);
        const qint64 fixed = Clock::nowMs();
        // The frozen time lies between one hour after the earlier reading and one hour after now,
        // and repeated reads return the same value because the time no longer moves.
        QVERIFY(fixed >= before + 3'600'000);
        QVERIFY(fixed <= QDateTime::currentMSecsSinceEpoch() + 3'600'000);
        QCOMPARE(Clock::nowMs(), fixed);

        const QDateTime set = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
        testsupport::setClock(set);
        // Advancing by 1'000 ms moves the set time on by exactly one second.
        testsupport::advanceClock(1'000);
        QCOMPARE(Clock::now(), set.addSecs(1));
        // Passing nullopt releases the fixed time; the set value lies in the past, so the system
        // time that takes over is later than it.
        testsupport::setClock(std::nullopt);
        QVERIFY(Clock::now() > set);
    }

    void systemTimeIsLocalAndMoves()
    {
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QDateTime first = Clock::now();
        // System readings come in local time, and never later than the millisecond count read
        // right after them.
        QCOMPARE(first.timeSpec(), Qt::LocalTime);
        QVERIFY(first.toMSecsSinceEpoch() >= before);
        QVERIFY(first.toMSecsSinceEpoch() <= Clock::nowMs());
        // A value kept from an earlier call never stands in for a later millisecond.
        QTRY_VERIFY(Clock::now() > first);
        QVERIFY(Clock::now().toMSecsSinceEpoch() <= QDateTime::currentMSecsSinceEpoch());

        // An installed time wins over a remembered system time, and gives way again.
        const QDateTime fixed = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
        Clock::setSource(std::make_shared<SettableTimeSource>(fixed));
        QCOMPARE(Clock::now(), fixed);
        Clock::setSource(nullptr);
        QVERIFY(Clock::now() > fixed);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
