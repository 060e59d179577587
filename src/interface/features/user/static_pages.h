#pragma once
// The terms pages on the API host, shown in the web-view sheet.
#include <QUrl>

namespace StaticPages {

QUrl contractUrl();
QUrl privacyUrl();
void showContract();
void showPrivacy();

} // namespace StaticPages
