/*
 * Holds the built-in service configuration and checks run-time overrides of the API base URL.
 * applyOverrides takes the command line first and looks at the environment only when the command
 * line names no URL. The chosen text must pass rejectionReason before setApiBaseUrl stores it. A
 * refusal comes back as a message naming the source and the value with its user information
 * removed, and the current URL stays as it was.
 */
#include "settings.h"

#include "platform/platform_error.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QtDebug>

namespace {

const QString argumentName = QStringLiteral("--api-base-url");
const char environmentName[] = "ORVANE_API_BASE_URL";

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The value named on the command line; a name without a value is refused.
std::optional<QString> commandLineValue(const QStringList &arguments, std::optional<QString> &refusal)
{
    std::optional<QString> value;
    const QString prefix = argumentName + u'=';
    // Every argument is scanned and the last occurrence wins: "--api-base-url a --api-base-url=b"
    // yields b. The separate form consumes the next argument, so that value is never read as an
    // option.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == argumentName) {
            // A bare option in last place refuses the whole command line, even when an earlier
            // occurrence gave a value.
            if (i + 1 >= arguments.size()) {
                refusal = argumentName + QStringLiteral(" needs a URL");
                return std::nullopt;
            }
            value = arguments.at(++i);
        } else if (argument.startsWith(prefix)) {
            value = argument.mid(prefix.size());
        }
    }
    return value;
}

} // namespace

Settings &Settings::instance()
{
    static Settings settings;
    return settings;
}

QUrl Settings::defaultApiBaseUrl()
{
    return QUrl(QStringLiteral("https://api.orvane.de"));
}

std::optional<QString> Settings::rejectionReason(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return QStringLiteral("not an absolute URL with a host");
    if (!url.userInfo().isEmpty())
        return QStringLiteral("user information is not allowed in the URL");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return std::nullopt;
    if (scheme == QLatin1String("http")) {
        if (isLoopbackHost(url.host()))
            return std::nullopt;
        return QStringLiteral("plain http is accepted only for a loopback host "
                              "(127.0.0.0/8, localhost, ::1)");
    }
    return QStringLiteral("the scheme must be https");
}

bool Settings::setApiBaseUrl(const QUrl &url)
{
    if (const auto reason = rejectionReason(url)) {
        qWarning().noquote() << "Rejected API base URL" << url.toString(QUrl::RemoveUserInfo)
                             << "-" << *reason << "; keeping" << m_apiBaseUrl.toString();
        return false;
    }
    m_apiBaseUrl = url;
    return true;
}

std::optional<QString> Settings::applyOverrides(const QStringList &arguments)
{
    std::optional<QString> environmentValue;
    if (qEnvironmentVariableIsSet(environmentName))
        environmentValue = qEnvironmentVariable(environmentName);
    return applyOverrides(arguments, environmentValue);
}

std::optional<QString> Settings::applyOverrides(const QStringList &arguments,
                                                const std::optional<QString> &environmentValue)
{
    // The command line wins: when it names a URL the environment is not looked at, so a rejected
    // command-line value does not fall back to a different host from the environment.
    std::optional<QString> refusal;
    std::optional<QString> value = commandLineValue(arguments, refusal);
    if (refusal)
        return refusal;
    QString source = argumentName;
    // A whitespace-only environment value counts as unset. An empty command-line value does not,
    // so "--api-base-url=" is refused as not an absolute URL.
    if (!value && environmentValue && !environmentValue->trimmed().isEmpty()) {
        value = environmentValue;
        source = QString::fromLatin1(environmentName);
    }
    if (!value)
        return std::nullopt;
    // StrictMode makes malformed text invalid instead of corrected, so it is reported in the form
    // it was given.
    const QUrl url(value->trimmed(), QUrl::StrictMode);
    // Whoever names a service means that one: going on with another would be a surprise.
    if (const auto reason = rejectionReason(url)) {
        // What was given, so that the learner sees what to mend; never a password it carries.
        QString given = url.isValid() ? url.toString(QUrl::RemoveUserInfo) : value->trimmed();
        if (!url.isValid())
            given.replace(QRegularExpression(QStringLiteral("^([^:/?#]*://)[^/?#]*@")), QStringLiteral("\\1"));
        return QStringLiteral("%1 \"%2\" is not accepted: %3").arg(source, given, *reason);
    }
    // The URL already passed rejectionReason above, so this call stores it and returns true.
    setApiBaseUrl(url);
    return std::nullopt;
}

QUrl Settings::weChatUniversalLink() const
{
    QUrl link;
    link.setScheme(m_apiBaseUrl.scheme());
    link.setHost(m_apiBaseUrl.host());
    link.setPort(m_apiBaseUrl.port());
    link.setPath(QStringLiteral("/app/"));
    return link;
}

AnalyticsOptions Settings::analyticsOptions(PlatformKind platform) const
{
    // Android and iOS return fixed options, and only iOS fills the client and bundle fields. macOS
    // throws with its own message; every other kind falls through to the general throw below.
    switch (platform) {
    case PlatformKind::Android:
        return {
            .apiKey = QStringLiteral("OvA7kq2Rz-9XbLm4Tn8Wc1Yd5Hf0Js3Pg6Ue_Vr"),
            .appId = QStringLiteral("1:730418265093:android:4c9e1f7a2b6d3e805a1c"),
            .messagingSenderId = QStringLiteral("730418265093"),
            .projectId = QStringLiteral("orvane-dict"),
            .storageBucket = QStringLiteral("orvane-dict.appspot.orvane.de"),
            .iosClientId = std::nullopt,
            .iosBundleId = std::nullopt,
        };
    case PlatformKind::IOS:
        return {
            .apiKey = QStringLiteral("OvB3mx8Lt-2QwNp7Kd4Zs9Fa1Gh6Rj0Ye5Uc_Xo"),
            .appId = QStringLiteral("1:730418265093:ios:9b2d6a4e1f8c7035d2e4"),
            .messagingSenderId = QStringLiteral("730418265093"),
            .projectId = QStringLiteral("orvane-dict"),
            .storageBucket = QStringLiteral("orvane-dict.appspot.orvane.de"),
            .iosClientId = QStringLiteral(
                "730418265093-5q8rk2vjd7m3n1c6hpt0w9ysefba4lxg.apps.orvane.de"),
            .iosBundleId = QStringLiteral("de.orvane.dict"),
        };
    case PlatformKind::MacOS:
        throw UnsupportedPlatformError(
            "Analytics options have not been configured for macOS.");
    case PlatformKind::Windows:
    case PlatformKind::Linux:
    case PlatformKind::Other:
        break;
    }
    throw UnsupportedPlatformError("Analytics options are not supported for this platform.");
}
