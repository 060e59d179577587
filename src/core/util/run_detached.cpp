#include "util/run_detached.h"

#include <QByteArray>
#include <QObject>
#include <boost/core/demangle.hpp>

#include <exception>
#include <typeinfo>

namespace {

// The class name is taken when the task starts: the context may be gone when it fails.
QCoro::Task<void> reportingFailure(QCoro::Task<void> task, QByteArray starter)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qWarning("A detached task%s failed: %s: %s", starter.constData(),
                 boost::core::demangle(typeid(e).name()).c_str(), e.what());
    } catch (...) {
        qWarning("A detached task%s failed with an exception of unknown type", starter.constData());
    }
}

} // namespace

void runDetached(QCoro::Task<void> task, const QObject *context)
{
    QByteArray starter;
    if (context)
        starter = QByteArray(" of ") + context->metaObject()->className();
    // Dropping the task does not stop it: it runs on and frees itself when it ends.
    reportingFailure(std::move(task), std::move(starter));
}
