#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

// One answer of WeChat to an authorisation request.
struct WeChatAuthResponse
{
    int errCode = 0;
    std::optional<QString> code;
    std::optional<QString> state;
    std::optional<QString> lang;
    std::optional<QString> country;

    friend bool operator==(const WeChatAuthResponse &, const WeChatAuthResponse &) = default;
};

// The WeChat SDK's operations. Authorisation answers arrive later through authResponse.
class WeChat : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // true when the SDK accepted the registration.
    virtual QCoro::Task<bool> registerApp(QString appId, QString universalLink) = 0;
    virtual QCoro::Task<bool> isInstalled() = 0;
    // true when the request was handed to WeChat.
    virtual QCoro::Task<bool> sendAuth(QString scope, QString state) = 0;

Q_SIGNALS:
    void authResponse(const WeChatAuthResponse &response);
};

// The default where no WeChat SDK is linked in: nothing is installed, nothing is sent.
class NoWeChat final : public WeChat
{
    Q_OBJECT
public:
    using WeChat::WeChat;

    QCoro::Task<bool> registerApp(QString, QString) override { co_return false; }
    QCoro::Task<bool> isInstalled() override { co_return false; }
    QCoro::Task<bool> sendAuth(QString, QString) override { co_return false; }
};
