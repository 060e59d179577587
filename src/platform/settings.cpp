/*
 * Overrides the built-in API base URL from the environment first and then from the command line,
 * so a given argument replaces an environment value.
 */
#include "settings.h"

Settings &Settings::instance()
{
    static Settings settings;
    return settings;
}

void Settings::applyOverrides(const QStringList &arguments)
{
    const QByteArray env = qgetenv("ORVANE_API_BASE_URL");
    if (!env.isEmpty())
        m_apiBaseUrl = QUrl(QString::fromUtf8(env));
    const int i = arguments.indexOf(QStringLiteral("--api-base-url"));
    if (i >= 0 && i + 1 < arguments.size())
        m_apiBaseUrl = QUrl(arguments.at(i + 1));
}
