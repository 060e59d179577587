#pragma once

#include <QObject>

// The application's state (active, inactive, hidden, suspended) as the windowing system reports
// it, and the end of the application. The core has no windowing system: the frame passes every
// change on through report(), the desktop session's request to store what the application holds
// through commitData(), and every request to end (closing the window, a termination signal,
// the session's end) through quit().
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    static AppLifecycle &instance();

    void report(Qt::ApplicationState state) { Q_EMIT stateChanged(state); }

    // The session may still be cancelled: nothing ends here.
    void commitData() { Q_EMIT commitDataRequested(); }

    // Ends the event loop, whatever windows, dialogs or replies are open; the loop's end
    // (QCoreApplication::aboutToQuit) then writes what must survive. Later calls do nothing more.
    void quit();

Q_SIGNALS:
    void stateChanged(Qt::ApplicationState state);
    void commitDataRequested();
    // Once, as the quit begins.
    void quitting();

private:
    AppLifecycle() = default;

    bool m_quitting = false;
};
