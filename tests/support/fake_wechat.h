#pragma once
// A WeChat layer that answers as told and sends the responses a test gives it.
#include "platform/wechat.h"

#include <QStringList>

namespace testsupport {

class FakeWeChat final : public WeChat
{
    Q_OBJECT
public:
    bool installed = true;
    int installedQueries = 0;
    QList<QPair<QString, QString>> sentAuths; // scope, state

    QCoro::Task<bool> registerApp(QString, QString) override { co_return true; }
    QCoro::Task<bool> isInstalled() override
    {
        ++installedQueries;
        co_return installed;
    }
    QCoro::Task<bool> sendAuth(QString scope, QString state) override
    {
        sentAuths.append({scope, state});
        co_return true;
    }

    void respond(const WeChatAuthResponse &response) { Q_EMIT authResponse(response); }
};

} // namespace testsupport
