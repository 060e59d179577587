#pragma once

#include "platform/analytics.h"
#include "platform/crash_reporter.h"
#include "platform/wechat.h"
#include "platform/window_sizer.h"

#include <memory>

// The process-wide platform services. Each starts as this platform's default; installing nullptr
// puts the default back. A reference obtained here is valid until the service is replaced.
class PlatformServices
{
public:
    static Analytics &analytics();
    static CrashReporter &crashReporter();
    static WeChat &weChat();
    static WindowSizer &windowSizer();

    static void setAnalytics(std::unique_ptr<Analytics> analytics);
    static void setCrashReporter(std::unique_ptr<CrashReporter> reporter);
    static void setWeChat(std::unique_ptr<WeChat> weChat);
    static void setWindowSizer(std::unique_ptr<WindowSizer> sizer);
};
