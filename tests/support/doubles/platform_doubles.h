/*
 * Each double appends the arguments it receives to a public container, in call order. The WeChat
 * double answers from its `installed` and `accepts` fields. resetPlatformServices passes nullptr
 * to the same PlatformServices setters a test uses to install a double.
 */
#pragma once

// Doubles of the platform services that record every call, for tests of the code that uses them.

#include "platform/platform_services.h"

#include <QStringList>
#include <QWindow>

#include <utility>
#include <vector>

class RecordingAnalytics final : public Analytics
{
public:
    std::vector<AnalyticsOptions> initializations;
    QStringList pageViews;

    QCoro::Task<void> initialize(AnalyticsOptions options) override
    {
        // Options are moved into the record, so the vector holds them whole for the test to
        // inspect.
        initializations.push_back(std::move(options));
        co_return;
    }
    void logPageView(const QString &pageName) override { pageViews.append(pageName); }
};

class RecordingCrashReporter final : public CrashReporter
{
public:
    QStringList uiErrors;

    void recordUiError(const QString &description) override { uiErrors.append(description); }
};

class RecordingWeChat final : public WeChat
{
public:
    struct Registration
    {
        QString appId;
        QString universalLink;
    };
    struct AuthRequest
    {
        QString scope;
        QString state;
    };

    // What the double answers.
    bool installed = true;
    // One answer for both registerApp() and sendAuth().
    bool accepts = true;

    std::vector<Registration> registrations;
    int installedQueries = 0;
    std::vector<AuthRequest> authRequests;

    QCoro::Task<bool> registerApp(QString appId, QString universalLink) override
    {
        registrations.push_back({std::move(appId), std::move(universalLink)});
        // The registration is recorded even when `accepts` is false, so a test sees refused
        // attempts too.
        co_return accepts;
    }
    QCoro::Task<bool> isInstalled() override
    {
        // Counts every query, including repeated ones.
        ++installedQueries;
        co_return installed;
    }
    QCoro::Task<bool> sendAuth(QString scope, QString state) override
    {
        authRequests.push_back({std::move(scope), std::move(state)});
        co_return accepts;
    }

    // WeChat answering an authorisation request.
    void respond(const WeChatAuthResponse &response) { Q_EMIT authResponse(response); }
};

class RecordingWindowSizer final : public WindowSizer
{
public:
    // Stores the window's address, not a copy, so the window must still exist when a test
    // dereferences it.
    std::vector<std::pair<QWindow *, QSize>> minimumSizes;

    void setMinimumSize(QWindow &window, QSize size) override
    {
        minimumSizes.emplace_back(&window, size);
    }
};

namespace testsupport {
// Every platform service back to this platform's default.
inline void resetPlatformServices()
{
    PlatformServices::setAnalytics(nullptr);
    PlatformServices::setCrashReporter(nullptr);
    PlatformServices::setWeChat(nullptr);
    PlatformServices::setWindowSizer(nullptr);
}
} // namespace testsupport
