#pragma once
// One running instance per cache folder. Two instances would each keep their own copy of the word
// caches and the user record, and whichever quits last would replace what the other saved; so a
// later start asks the running one to come forward and ends.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `folder`: the folder the instances must not share (it is created when missing).
    explicit SingleInstance(QString folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when no other instance runs on the folder: this one holds it from now on and hears
    // later starts. False when another one runs: it has been asked to come forward.
    bool claim();

Q_SIGNALS:
    // A later start asked this instance to come forward.
    void activationRequested();

private:
    bool askRunningToComeForward() const;

    QString m_folder;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};
