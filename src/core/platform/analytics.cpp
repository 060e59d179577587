/*
 * Forwards each non-empty navigator page path to analytics as a page view.
 */
#include "analytics.h"

void AnalyticsPageObserver::pageChanged(const QString &path)
{
    if (!path.isEmpty())
        m_analytics.logPageView(path);
}
