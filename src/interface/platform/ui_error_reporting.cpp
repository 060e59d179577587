/*
 * Connects the engine's warnings signal so that each error in every batch is recorded as text with
 * the crash reporter.
 */
#include "platform/ui_error_reporting.h"

#include <QQmlEngine>
#include <QQmlError>

void routeUiErrorsToCrashReporter(QQmlEngine &engine, CrashReporter &reporter)
{
    // The engine is the context object, so the connection ends with it; the reporter is captured
    // by reference and must outlive the engine.
    QObject::connect(&engine, &QQmlEngine::warnings, &engine,
                     [&reporter](const QList<QQmlError> &errors) {
                         for (const QQmlError &error : errors)
                             reporter.recordUiError(error.toString());
                     });
}
