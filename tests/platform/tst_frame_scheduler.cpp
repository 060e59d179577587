#include "platform/frame_scheduler.h"

#include <QQuickWindow>
#include <QtTest>

class TestFrameScheduler : public QObject
{
    Q_OBJECT

    FrameScheduler &scheduler() { return FrameScheduler::instance(); }

private Q_SLOTS:
    void cleanup() { scheduler().resetForTesting(); }

    void runsInOrderAndDefersCallbacksQueuedWhileRunning()
    {
        scheduler().setManualForTesting(true);
        QStringList ran;
        scheduler().afterNextFrame([&] { ran << "a"; });
        scheduler().afterNextFrame([&] {
            ran << "b";
            scheduler().afterNextFrame([&] { ran << "c"; });
        });

        QCoreApplication::processEvents();
        QCOMPARE(ran, QStringList());

        scheduler().runFrame();
        QCOMPARE(ran, QStringList({"a", "b"}));
        QVERIFY(scheduler().hasPending());

        scheduler().runFrame();
        QCOMPARE(ran, QStringList({"a", "b", "c"}));
        QVERIFY(!scheduler().hasPending());
    }

    void withoutWindowRunsOnTheNextTurnOfTheLoop()
    {
        bool ran = false;
        scheduler().afterNextFrame([&] { ran = true; });
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
    }

    void attachedWindowRunsAfterItsFrame()
    {
        QQuickWindow window;
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        scheduler().attach(&window);
        QSignalSpy swaps(&window, &QQuickWindow::frameSwapped);

        qsizetype swapsWhenRun = -1;
        scheduler().afterNextFrame([&] { swapsWhenRun = swaps.count(); });
        QTRY_VERIFY(swapsWhenRun != -1);
        QVERIFY(swapsWhenRun >= 1);
    }

    void hiddenOrDestroyedWindowFallsBackToTheLoop()
    {
        bool ran = false;
        {
            QQuickWindow window;
            scheduler().attach(&window);
            scheduler().afterNextFrame([&] { ran = true; });
            QTRY_VERIFY(ran);
        }
        QCOMPARE(scheduler().attachedWindow(), nullptr);
        ran = false;
        scheduler().afterNextFrame([&] { ran = true; });
        QTRY_VERIFY(ran);
    }
};

QTEST_MAIN(TestFrameScheduler)
#include "tst_frame_scheduler.moc"
