#pragma once

#include <QString>

// The crash-report service (set up on Android and iOS only).
class CrashReporter
{
public:
    virtual ~CrashReporter() = default;

    // An uncaught error of the user interface.
    virtual void recordUiError(const QString &description) = 0;
};

// The default where no crash-report SDK is linked in.
class NoCrashReporter final : public CrashReporter
{
public:
    void recordUiError(const QString &) override {}
};
