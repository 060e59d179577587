#pragma once

#include "platform/platform_kind.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Options of the analytics and crash-report service for one mobile platform.
struct AnalyticsOptions
{
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString storageBucket;
    // iOS only.
    std::optional<QString> iosClientId;
    std::optional<QString> iosBundleId;

    friend bool operator==(const AnalyticsOptions &, const AnalyticsOptions &) = default;
};

// Built-in configuration, overridable at run time (command line, then environment).
class Settings
{
public:
    static Settings &instance();

    // Reads --api-base-url and ORVANE_API_BASE_URL; the command line wins. An override that is
    // not an absolute https URL (or http on a loopback host), or the option without a value, is
    // refused: the value before it is kept and the reason returned (std::nullopt when accepted or
    // none given). The application then does not start.
    [[nodiscard]] std::optional<QString> applyOverrides(const QStringList &arguments);
    // The same with the environment value given (std::nullopt: variable not set).
    [[nodiscard]] std::optional<QString> applyOverrides(const QStringList &arguments,
                                                        const std::optional<QString> &environmentValue);

    QUrl apiBaseUrl() const { return m_apiBaseUrl; }
    // Validated like an override; returns false and keeps the old value when rejected.
    bool setApiBaseUrl(const QUrl &url);

    // Host of the appcast feed.
    QUrl updateHost() const { return m_updateHost; }
    QString weChatAppId() const { return m_weChatAppId; }
    // The path "/app/" on the API host.
    QUrl weChatUniversalLink() const;
    QString supportEmail() const { return m_supportEmail; }

    // The options for a mobile platform; on any other platform throws UnsupportedPlatformError.
    AnalyticsOptions analyticsOptions(PlatformKind platform) const;
    AnalyticsOptions analyticsOptions() const { return analyticsOptions(currentPlatformKind()); }

    static QUrl defaultApiBaseUrl();
    // Absolute https, or http on 127.0.0.0/8, localhost or ::1; std::nullopt when acceptable,
    // else the reason.
    static std::optional<QString> rejectionReason(const QUrl &url);

private:
    QUrl m_apiBaseUrl = defaultApiBaseUrl();
    QUrl m_updateHost{QStringLiteral("https://update.orvane.de")};
    QString m_weChatAppId = QStringLiteral("wx7d3a91c5e08f2b64");
    QString m_supportEmail = QStringLiteral("support@orvane.de");
};
