#include "platform/app_lifecycle.h"

#include <QCoreApplication>
#include <QThread>

AppLifecycle &AppLifecycle::instance()
{
    static AppLifecycle lifecycle;
    return lifecycle;
}

void AppLifecycle::quit()
{
    if (m_quitting)
        return;
    m_quitting = true;
    Q_EMIT quitting();
    // Not QCoreApplication::quit(): its Quit event asks every window to close first and is
    // dropped when one does not, and the automatic quit after the last window closed waits for
    // conditions (no other visible window, no quit lock) that a request to end must not.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    else // the loop has not started yet: it ends as soon as it does
        QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
