#pragma once
// The benchmarks' session: a fresh service core over a memory store, pointed at the stand-in and
// signed in anonymously before the first measurement.
#include "platform/settings.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/service_core.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QUrl>

#include <memory>

namespace bench {

inline void startAnonymousSession(const QString &serviceUrl)
{
    testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
    Settings::instance().setApiBaseUrl(QUrl(serviceUrl));
    OVCore::instance().init({{QStringLiteral("timeout"), 10000}});
    bool done = false;
    // Named: a coroutine reaches its captures through the lambda, which must outlive it.
    auto run = [&done]() -> QCoro::Task<void> {
        co_await OVCore::instance().auth()->signInAnonymously();
        done = true;
    };
    auto task = run();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace bench
