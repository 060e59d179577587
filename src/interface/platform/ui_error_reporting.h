#pragma once

#include "platform/crash_reporter.h"

class QQmlEngine;

// Sends every warning and error the engine reports about QML code to the reporter, from now on.
void routeUiErrorsToCrashReporter(QQmlEngine &engine, CrashReporter &reporter);
