/*
 * Tests the frame callback schedulers. ManualFrameScheduler runs queued callbacks only when
 * runFrame() is called, FrameScheduler::install swaps the program-wide scheduler, and
 * WindowFrameScheduler runs callbacks after an attached QQuickWindow's frame, or on the next
 * event-loop turn when it has no window to follow. A fresh WindowFrameScheduler is made for each
 * test, and cleanup() reinstalls the default.
 */
#include "platform/window_frame_scheduler.h"
#include "support/doubles/manual_frame_scheduler.h"

#include <QQuickWindow>
#include <QtTest>

class TestFrameScheduler : public QObject
{
    Q_OBJECT

    // A fresh application scheduler for every test.
    std::unique_ptr<WindowFrameScheduler> m_scheduler;
    WindowFrameScheduler &scheduler() { return *m_scheduler; }

private Q_SLOTS:
    void init() { m_scheduler = std::make_unique<WindowFrameScheduler>(); }
    void cleanup()
    {
        m_scheduler.reset();
        FrameScheduler::install(nullptr);
    }

    void runsInOrderAndDefersCallbacksQueuedWhileRunning()
    {
        ManualFrameScheduler frames;
        QStringList ran;
        // b queues c while a frame is running; the first runFrame runs only a and b, leaving c
        // pending for the next frame.
        frames.afterNextFrame([&] { ran << "a"; });
        frames.afterNextFrame([&] {
            ran << "b";
            frames.afterNextFrame([&] { ran << "c"; });
        });

        // Spinning the event loop runs nothing, because the manual scheduler acts only on
        // runFrame.
        QCoreApplication::processEvents();
        QCOMPARE(ran, QStringList());

        frames.runFrame();
        QCOMPARE(ran, QStringList({"a", "b"}));
        QVERIFY(frames.hasPending());

        frames.runFrame();
        QCOMPARE(ran, QStringList({"a", "b", "c"}));
        QVERIFY(!frames.hasPending());
    }

    void installedSchedulerServesTheProgramAndAReplacedOneDropsItsQueue()
    {
        // With nothing installed, the instance is the EventLoopFrameScheduler.
        QVERIFY(dynamic_cast<EventLoopFrameScheduler *>(&FrameScheduler::instance()));
        auto held = std::make_shared<ManualFrameScheduler>();
        FrameScheduler::install(held);
        QCOMPARE(&FrameScheduler::instance(), held.get());

        bool ran = false;
        FrameScheduler::instance().afterNextFrame([&] { ran = true; });
        QVERIFY(held->hasPending());
        // After the manual scheduler is uninstalled and released, its queued callback never runs,
        // even once events are processed.
        FrameScheduler::install(nullptr);
        QVERIFY(dynamic_cast<EventLoopFrameScheduler *>(&FrameScheduler::instance()));
        held.reset();
        QCoreApplication::processEvents();
        QVERIFY(!ran);
    }

    void withoutWindowRunsOnTheNextTurnOfTheLoop()
    {
        bool ran = false;
        scheduler().afterNextFrame([&] { ran = true; });
        QVERIFY(!ran);
        // QTRY_VERIFY spins the event loop, which is the turn the callback waits for.
        QTRY_VERIFY(ran);
    }

    void attachedWindowRunsAfterItsFrame()
    {
        QQuickWindow window;
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Attached only after the window is exposed, so the window is already producing frames.
        scheduler().attach(&window);
        // Drawn: the frame's scene has gone to the renderer, which need not have swapped it yet.
        QSignalSpy synced(&window, &QQuickWindow::afterSynchronizing);

        // -1 marks that the callback has not run yet; once it has, at least one afterSynchronizing
        // must have been seen by that moment.
        qsizetype syncsWhenRun = -1;
        scheduler().afterNextFrame([&] { syncsWhenRun = synced.count(); });
        QTRY_VERIFY(syncsWhenRun != -1);
        QVERIFY(syncsWhenRun >= 1);
    }

    void hiddenOrDestroyedWindowFallsBackToTheLoop()
    {
        bool ran = false;
        {
            // The window is never shown, so the callback falls back to the loop; on leaving this
            // scope the destroyed window is detached.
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

// A QQuickWindow needs a GUI application, unlike the other tests, which use QTEST_GUILESS_MAIN.
QTEST_MAIN(TestFrameScheduler)
#include "tst_frame_scheduler.moc"
