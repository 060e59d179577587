#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Built-in configuration, overridable at run time (command line, then environment).
class Settings
{
public:
    static Settings &instance();

    // Reads --api-base-url and ORVANE_API_BASE_URL; the command line wins.
    void applyOverrides(const QStringList &arguments);

    QUrl apiBaseUrl() const { return m_apiBaseUrl; }
    void setApiBaseUrl(const QUrl &url) { m_apiBaseUrl = url; }

private:
    QUrl m_apiBaseUrl{QStringLiteral("https://api.orvane.de")};
};
