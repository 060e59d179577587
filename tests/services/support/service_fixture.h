#pragma once
// Shared set-up of the service tests: a fresh client core over an in-memory protected store, the
// preferences in test mode and a fake service on loopback.
#include "fake_service.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/service_core.h"
#include "support/doubles/settable_time_source.h"
#include "run_task.h"

#include "platform/clock.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <memory>

struct ServiceFixture
{
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<FakeService> service;
    // Where the client's messages go when set; else the frame's toast layer.
    Feedback *feedback = nullptr;

    void setUp(const OVConfigMap &config = {{QStringLiteral("timeout"), 10000}})
    {
        testsupport::setClock(std::nullopt);
        Preferences::instance().remove(QStringLiteral("ov_store"));
        secrets = std::make_shared<MemorySecretStore>();
        testsupport::installServiceCore(secrets);
        if (feedback)
            OVCore::instance().setFeedback(feedback);
        service = std::make_unique<FakeService>();
        Settings::instance().setApiBaseUrl(service->baseUrl());
        OVCore::instance().init(config);
    }

    void tearDown()
    {
        service.reset();
        testsupport::setClock(std::nullopt);
    }

    // The stored object as the protected store holds it.
    boost::json::object stored() const
    {
        const auto it = secrets->values.find(QStringLiteral("ov_store"));
        if (it == secrets->values.end())
            return {};
        return boost::json::parse(it->second.toStdString()).as_object();
    }

    // Writes the stored object before the client opens it.
    void seed(const boost::json::object &object)
    {
        secrets->values[QStringLiteral("ov_store")] = QString::fromStdString(boost::json::serialize(object));
    }

    // A live session of the given login type whose access token is valid for an hour.
    void seedSession(int loginType = 3, const QString &access = QStringLiteral("acc-0"),
                     qint64 accessExpiry = -1, const char *anonymousId = "anon-1")
    {
        const qint64 now = Clock::nowMs();
        boost::json::object o{{"ov_access_token", access.toStdString()},
                              {"ov_access_token_expire", accessExpiry < 0 ? now + 3600000 : accessExpiry},
                              {"ov_refresh_token", "ref-0"},
                              {"ov_refresh_token_expire", now + 86400000},
                              {"ov_login_type", loginType}};
        if (anonymousId)
            o["ov_anonymous_uuid"] = anonymousId;
        seed(o);
    }
};

inline QString text(const boost::json::value &v)
{
    return v.is_string() ? QString::fromStdString(std::string(v.get_string())) : QString();
}

inline QStringList keysOf(const boost::json::object &o)
{
    QStringList keys;
    for (const auto &kv : o)
        keys << QString::fromStdString(std::string(kv.key()));
    return keys;
}
