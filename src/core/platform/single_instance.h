#pragma once
// One running instance per cache folder. Two instances would each keep their own copy of the word
// caches and the user record, and whichever quits last would replace what the other saved; so a
// later start asks the running one to come forward and ends.
//
// A running instance answers on a local socket, and that answer decides: whatever a lock file
// says, a start that hears no answer takes the place. The lock only settles two starts at the same
// moment; it lives in a folder that cache cleaners leave alone, and on Unix it is a kernel lock on
// the file, which ends with its process, so a crash or a power loss leaves nothing that counts.
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <memory>

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `folder`: the folder the instances must not share. `lockFolder`: where the lock file lives
    // (both are created when missing).
    SingleInstance(QString folder, QString lockFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when no other instance answers for the folder: this one holds it from now on and hears
    // later starts. False when another one runs: it has been asked to come forward.
    bool claim();
    // Lets go of the folder at once (the destructor does it otherwise).
    void release();
    // This instance is ending: a later start is told so instead of being brought here, and waits
    // until the lock is let go (after the last save) to take the folder.
    void setQuitting();

Q_SIGNALS:
    // A later start asked this instance to come forward.
    void activationRequested();

private:
    enum class Answer { Answered, Quitting, NoOne, Silent };
    // `waitForListener`: the holder of the lock may still be starting, so keep trying to reach it
    // until the deadline; otherwise a missing listener is known at once.
    Answer askRunningToComeForward(bool waitForListener) const;
    void listen();
    bool tryLock();
    // The running one is ending: the folder is this one's once its lock is let go.
    bool takeOverFromQuitting();

    class Lock;

    QString m_folder;
    QString m_lockPath;
    QString m_serverName;
    std::unique_ptr<Lock> m_lock;
    QLocalServer m_server;
    bool m_canLock = false;
    bool m_quitting = false;
};
