#pragma once
// The requests to end that reach a process from outside: SIGTERM (a shutdown, the end of the
// desktop session, `kill`), SIGINT (Ctrl+C in a terminal) and SIGHUP (its terminal went away).
// Left to the system they end the process on the spot, without the quit's save. Here each one
// arrives as `received` on the event loop, so the application ends the way closing its window
// does. A second signal of the same kind ends the process at once, as it would without this: a
// quit that hangs can still be stopped.
#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Takes over the three signals until destroyed; one instance at a time.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // Whether the signals are routed here (false where the platform has no such signals, or
    // when the self-pipe could not be made).
    bool isActive() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void received(int signalNumber);

private:
    void drain();

    QSocketNotifier *m_notifier = nullptr;
};
