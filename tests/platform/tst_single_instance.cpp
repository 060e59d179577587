// One instance per cache folder: a later start brings the running one forward and ends.
#include "platform/single_instance.h"

#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

class TstSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void laterStartBringsTheRunningOneForward()
    {
        QTemporaryDir folder;
        QTemporaryDir otherFolder;
        SingleInstance running(folder.path());
        QVERIFY(running.claim());
        QSignalSpy asked(&running, &SingleInstance::activationRequested);

        SingleInstance later(folder.path());
        QVERIFY(!later.claim());
        QTRY_COMPARE(asked.count(), 1);

        // Another folder is another instance's.
        SingleInstance elsewhere(otherFolder.path());
        QVERIFY(elsewhere.claim());
        QCOMPARE(asked.count(), 1);
    }

    void folderIsFreeOnceItsInstanceEnded_data()
    {
        QTest::addColumn<bool>("crashed");
        QTest::newRow("ended") << false;
        QTest::newRow("died, its lock left behind") << true;
    }
    void folderIsFreeOnceItsInstanceEnded()
    {
        QFETCH(bool, crashed);
        QTemporaryDir folder;
        if (crashed) {
            QFile lock(folder.filePath(QStringLiteral("instance.lock")));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write("2147483646\norvane-dict\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        } else {
            SingleInstance ended(folder.path());
            QVERIFY(ended.claim());
        }
        SingleInstance next(folder.path());
        QVERIFY(next.claim());
        QSignalSpy asked(&next, &SingleInstance::activationRequested);
        SingleInstance later(folder.path());
        QVERIFY(!later.claim());
        QTRY_COMPARE(asked.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TstSingleInstance)
#include "tst_single_instance.moc"
