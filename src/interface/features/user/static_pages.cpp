/*
 * Builds the contract and privacy URLs on the API host from settings and opens each one in the
 * bottom web-view sheet.
 */
#include "features/user/static_pages.h"

#include "features/webview/web_view_sheet_model.h"
#include "platform/settings.h"

namespace {
// Keeps the base URL's scheme, host and port. It replaces the path and drops any query and
// fragment, so a path already in the base is replaced, not extended.
QUrl onApiHost(const QString &path)
{
    QUrl url = Settings::instance().apiBaseUrl();
    url.setPath(path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}
} // namespace

QUrl StaticPages::contractUrl()
{
    return onApiHost(QStringLiteral("/stac/tc_contract_zh.html"));
}

QUrl StaticPages::privacyUrl()
{
    return onApiHost(QStringLiteral("/stac/tc_privacy_zh.html"));
}

void StaticPages::showContract()
{
    showWebViewBottomModal(contractUrl());
}

void StaticPages::showPrivacy()
{
    showWebViewBottomModal(privacyUrl());
}
