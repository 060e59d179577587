// One instance per cache folder: a later start brings the running one forward and ends; whatever
// a crash, a power loss or a cleaner left behind never keeps the application from starting.
#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// An instance as another process runs it: on a thread and event loop of its own, which answer
// while the test's thread waits inside a later start.
class RunningInstance
{
public:
    RunningInstance(const QString &folder, const QString &locks)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        onItsThread([&] {
            m_instance = std::make_unique<SingleInstance>(folder, locks);
            QObject::connect(m_instance.get(), &SingleInstance::activationRequested, &m_context,
                             [this] { ++m_asked; });
            m_claimed = m_instance->claim();
        });
    }
    ~RunningInstance()
    {
        onItsThread([&] { m_instance.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    RunningInstance(const RunningInstance &) = delete;
    RunningInstance &operator=(const RunningInstance &) = delete;

    bool claimed() const { return m_claimed; }
    int asked() const { return m_asked; }
    void release()
    {
        onItsThread([&] { m_instance->release(); });
    }
    // Ending: it says so at once, and lets go after its last save.
    void quitAndLetGoAfter(int ms)
    {
        onItsThread([&, ms] {
            m_instance->setQuitting();
            QTimer::singleShot(ms, &m_context, [this] { m_instance->release(); });
        });
    }

private:
    template<typename F>
    void onItsThread(F f)
    {
        QMetaObject::invokeMethod(&m_context, f, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<SingleInstance> m_instance;
    bool m_claimed = false;
    std::atomic<int> m_asked = 0;
};

// Where an instance on `folder` keeps its lock file in `locks` while it runs; an instance that
// ended cleanly took the file with it.
QString lockFileOf(const QString &folder, const QString &locks)
{
    SingleInstance ran(folder, locks);
    if (!ran.claim())
        return {};
    const QStringList files = QDir(locks).entryList({QStringLiteral("*.lock")}, QDir::Files);
    return files.size() == 1 ? QDir(locks).filePath(files.first()) : QString();
}

} // namespace

class TstSingleInstance : public QObject
{
    Q_OBJECT

    // A later start on the folder is sent to `running` and ends.
    static void verifyLaterStartReaches(const RunningInstance &running, const QString &folder, const QString &locks)
    {
        const int before = running.asked();
        SingleInstance later(folder, locks);
        QVERIFY(!later.claim());
        QTRY_COMPARE(running.asked(), before + 1);
    }

private Q_SLOTS:
    void laterStartBringsTheRunningOneForward()
    {
        QTemporaryDir folder;
        QTemporaryDir otherFolder;
        QTemporaryDir locks;
        RunningInstance running(folder.path(), locks.path());
        QVERIFY(running.claimed());
        verifyLaterStartReaches(running, folder.path(), locks.path());

        // Another folder is another instance's.
        SingleInstance elsewhere(otherFolder.path(), locks.path());
        QVERIFY(elsewhere.claim());
        QCOMPARE(running.asked(), 1);
    }

    void whatAnEndedInstanceLeftNeverBlocksAStart_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("ended cleanly, nothing left") << QByteArray("keep") << false;
        QTest::newRow("empty: its text never reached the disk") << QByteArray() << false;
        QTest::newRow("garbage") << QByteArray("\x01\xff\xfe not a lock\n", 16) << false;
        QTest::newRow("a dead process under another host name")
            << QByteArray("2147483646\norvane-dict\nsome-other-host\n") << false;
        QTest::newRow("unreadable") << QByteArray("1\n") << true;
    }
    void whatAnEndedInstanceLeftNeverBlocksAStart()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, unreadable);
        QTemporaryDir folder;
        QTemporaryDir locks;
        const QString lockFile = lockFileOf(folder.path(), locks.path());
        QVERIFY(!lockFile.isEmpty());
        QVERIFY(!QFile::exists(lockFile));
        if (text != "keep") {
            QFile file(lockFile);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        }
        if (unreadable)
            QVERIFY(QFile::setPermissions(lockFile, QFile::Permissions()));

        RunningInstance next(folder.path(), locks.path());
        QVERIFY(next.claimed());
        verifyLaterStartReaches(next, folder.path(), locks.path());
    }

    void aRemovedLockOrFolderLetsNoSecondInstanceStart()
    {
        QTemporaryDir folder;
        QTemporaryDir locks;
        RunningInstance running(folder.path(), locks.path());
        QVERIFY(running.claimed());
        // A cache cleaner empties the folder; someone removes the lock too.
        QVERIFY(QDir(folder.path()).removeRecursively());
        QVERIFY(QDir(locks.path()).removeRecursively());
        verifyLaterStartReaches(running, folder.path(), locks.path());
    }

#ifdef Q_OS_UNIX
    void aHolderThatDoesNotAnswerGivesWay()
    {
        QTemporaryDir folder;
        QTemporaryDir locks;
        const QString lockFile = lockFileOf(folder.path(), locks.path());
        QVERIFY(!lockFile.isEmpty());
        // A live process keeps the lock but never answers (stuck, or an older version).
        const int held = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT, 0600);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

        RunningInstance next(folder.path(), locks.path());
        QVERIFY(next.claimed());
        verifyLaterStartReaches(next, folder.path(), locks.path());
        ::close(held);
    }
#endif

    // A start while the running one ends is not sent to it (its window is gone): it waits until
    // the ending one lets go after its last save, and then holds the folder.
    void aStartWhileTheRunningOneEndsTakesTheFolderOnceLetGo()
    {
        QTemporaryDir folder;
        QTemporaryDir locks;
        RunningInstance ending(folder.path(), locks.path());
        QVERIFY(ending.claimed());
        ending.quitAndLetGoAfter(300);
        RunningInstance next(folder.path(), locks.path());
        QVERIFY(next.claimed());
        QCOMPARE(ending.asked(), 0);
        verifyLaterStartReaches(next, folder.path(), locks.path());
    }

    void aReleasedFolderIsFreeAtOnce()
    {
        QTemporaryDir folder;
        QTemporaryDir locks;
        RunningInstance quitting(folder.path(), locks.path());
        QVERIFY(quitting.claimed());
        quitting.release();
        RunningInstance next(folder.path(), locks.path());
        QVERIFY(next.claimed());
        verifyLaterStartReaches(next, folder.path(), locks.path());
        QCOMPARE(quitting.asked(), 0);
    }
};

QTEST_GUILESS_MAIN(TstSingleInstance)
#include "tst_single_instance.moc"
