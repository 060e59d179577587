#pragma once

#include <QObject>

// The application's state (active, inactive, hidden, suspended) as the windowing system reports
// it. The core has no windowing system: the frame passes every change on through report().
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    static AppLifecycle &instance();

    void report(Qt::ApplicationState state) { Q_EMIT stateChanged(state); }

Q_SIGNALS:
    void stateChanged(Qt::ApplicationState state);

private:
    AppLifecycle() = default;
};
