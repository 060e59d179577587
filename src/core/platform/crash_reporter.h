#pragma once

#include <QString>

class QQmlEngine;

// The crash-report service (set up on Android and iOS only).
class CrashReporter
{
public:
    virtual ~CrashReporter() = default;

    // An uncaught error of the user interface.
    virtual void recordUiError(const QString &description) = 0;
};

// Sends every warning and error the engine reports about QML code to the reporter, from now on.
void routeUiErrorsToCrashReporter(QQmlEngine &engine, CrashReporter &reporter);

// The default where no crash-report SDK is linked in.
class NoCrashReporter final : public CrashReporter
{
public:
    void recordUiError(const QString &) override {}
};
