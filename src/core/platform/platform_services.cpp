/*
 * Holds one process-wide instance of each platform service behind static accessors. A
 * function-local static Registry is built on first use with the No* defaults. Each setter hands
 * its argument to install, which stores it or, for nullptr, a fresh default, so a slot is never
 * empty and the accessors dereference without checks. Replacing a slot destroys the previous
 * service, and with it any reference an earlier accessor call returned.
 */
#include "platform_services.h"

namespace {

// No analytics, crash-report or WeChat SDK is built into this program, on any platform, so the
// defaults make no call; a build with an SDK installs its binding here behind Q_OS_ANDROID or
// Q_OS_IOS.
struct Registry
{
    std::unique_ptr<Analytics> analytics = std::make_unique<NoAnalytics>();
    std::unique_ptr<CrashReporter> crashReporter = std::make_unique<NoCrashReporter>();
    std::unique_ptr<WeChat> weChat = std::make_unique<NoWeChat>();
    std::unique_ptr<WindowSizer> windowSizer = std::make_unique<NoWindowSizer>();
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

// The fallback is built by each caller and is simply discarded when a service is given.
template<typename T>
void install(std::unique_ptr<T> &slot, std::unique_ptr<T> service, std::unique_ptr<T> fallback)
{
    slot = service ? std::move(service) : std::move(fallback);
}

} // namespace

Analytics &PlatformServices::analytics() { return *registry().analytics; }
CrashReporter &PlatformServices::crashReporter() { return *registry().crashReporter; }
WeChat &PlatformServices::weChat() { return *registry().weChat; }
WindowSizer &PlatformServices::windowSizer() { return *registry().windowSizer; }

void PlatformServices::setAnalytics(std::unique_ptr<Analytics> analytics)
{
    install<Analytics>(registry().analytics, std::move(analytics), std::make_unique<NoAnalytics>());
}

void PlatformServices::setCrashReporter(std::unique_ptr<CrashReporter> reporter)
{
    install<CrashReporter>(registry().crashReporter, std::move(reporter),
                           std::make_unique<NoCrashReporter>());
}

void PlatformServices::setWeChat(std::unique_ptr<WeChat> weChat)
{
    install<WeChat>(registry().weChat, std::move(weChat), std::make_unique<NoWeChat>());
}

void PlatformServices::setWindowSizer(std::unique_ptr<WindowSizer> sizer)
{
    install<WindowSizer>(registry().windowSizer, std::move(sizer),
                         std::make_unique<NoWindowSizer>());
}
