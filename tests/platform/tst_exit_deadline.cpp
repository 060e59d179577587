/*
 * Runs ExitDeadline in a forked child that then blocks forever, and expects the child to end on
 * its own with exit status 7, no sooner than the 200 ms grace. The parent polls waitpid without
 * blocking, waiting at most 30 s; a child still alive at that point is killed and reaped before
 * the test fails.
 */
#include "platform/exit_deadline.h"

#include <QElapsedTimer>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

class TestExitDeadline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A teardown that hangs ends with the application's exit status once the grace is over.
    void endsAHangingProcessWithItsStatus()
    {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        // The child never returns into the test framework: it only sleeps in pause(), so the
        // deadline alone can end it.
        if (child == 0) {
            ExitDeadline::start(200ms, 7);
            for (;;)
                pause();
        }
        QElapsedTimer waited;
        waited.start();
        int status = 0;
        pid_t ended = 0;
        // With WNOHANG, waitpid returns 0 while the child is still running; qWait keeps the
        // parent's event loop turning between polls.
        while ((ended = waitpid(child, &status, WNOHANG)) == 0 && waited.elapsed() < 30'000)
            QTest::qWait(20);
        if (ended == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            QFAIL("the process was still running after 30 s");
        }
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 7);
        // Ending any sooner than the 200 ms grace would mean the deadline fired early.
        QVERIFY(waited.elapsed() >= 200);
    }
};

QTEST_GUILESS_MAIN(TestExitDeadline)
#include "tst_exit_deadline.moc"
