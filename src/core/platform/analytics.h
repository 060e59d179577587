#pragma once

#include "platform/settings.h"

#include <QCoro/QCoroTask>
#include <QString>

// The cloud analytics service (set up on Android and iOS only).
class Analytics
{
public:
    virtual ~Analytics() = default;

    // Completes when the service is ready to record.
    virtual QCoro::Task<void> initialize(AnalyticsOptions options) = 0;
    // One page shown by the navigator.
    virtual void logPageView(const QString &pageName) = 0;
};

// Reports each page change of the navigator to the analytics service.
class AnalyticsPageObserver
{
public:
    explicit AnalyticsPageObserver(Analytics &analytics) : m_analytics(analytics) {}

    // The path of the page that is now on top of the stack; nothing for an empty path.
    void pageChanged(const QString &path);

private:
    Analytics &m_analytics;
};

// The default where no analytics SDK is linked in: accepts every call and sends nothing.
class NoAnalytics final : public Analytics
{
public:
    QCoro::Task<void> initialize(AnalyticsOptions) override { co_return; }
    void logPageView(const QString &) override {}
};
