#pragma once
// The process-wide pieces the account pages use, set up against an in-process stand-in service
// with an anonymous session, and the readings the tests make of them.
#include "services/support/run_task.h"
#include "support/doubles/manual_frame_scheduler.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/page_stack_reset.h"
#include "support/doubles/recording_feedback.h"
#include "support/doubles/service_core.h"

#include "app/my_app.h"
#include "common/overlay/toast_layer.h"
#include "common/widgets/prompt.h"
#include "i18n/s.h"
#include "services/auth/ov_auth.h"
#include "platform/frame_scheduler.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/user_repository.h"
#include "routers/navigator.h"
#include "app/routes.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"
#include "services/ov_service.h"
#include "standin_service.h"

#include <QTemporaryDir>
#include <QtTest>
#include <boost/json/parse.hpp>

namespace testsupport {

struct Toast
{
    QString text;
    int durationMs;
    bool operator==(const Toast &) const = default;
};

inline char *toString(const Toast &t)
{
    return QTest::toString(QStringLiteral("%1 (%2 ms)").arg(t.text).arg(t.durationMs));
}

class AccountFixture
{
public:
    QTemporaryDir dir;
    int storeCount = 0;
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<standin::StandinService> svc;
    // "network" whenever the general network message was shown, in order with the toasts.
    QStringList generalMessages;
    std::unique_ptr<testsupport::RecordingFeedback> feedback;

    // A fresh process with an anonymous session and its record.
    void setUp()
    {
        Preferences::install(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs-%1.ini").arg(++storeCount))));
        secrets = std::make_shared<MemorySecretStore>();
        svc = std::make_unique<standin::StandinService>();
        QVERIFY(svc->listen(0));
        QVERIFY(Settings::instance().setApiBaseUrl(QUrl(svc->url())));
        testsupport::installServiceCore(secrets);
        FrameScheduler::install(std::make_shared<ManualFrameScheduler>());
        Routes::initRoutes();
        popToFirstPage();
        ToastLayer::instance().closeAll();
        runTask(UserRepository::instance().signIn());
        QVERIFY(UserRepository::instance().me());
        FrameScheduler::instance().runFrame();
        settleWordbooks();
        ToastLayer::instance().closeAll();
        svc->clearRequests();
        generalMessages.clear();
        // Counts each general message; the toast layer shows a repeated text once.
        feedback = std::make_unique<testsupport::RecordingFeedback>(&AppRoot::instance().feedback());
        feedback->onMessage = [this](const testsupport::RecordingFeedback::Message &m) {
            if (m.text == S::current().network_issue_please_check() && m.durationMs == 4000)
                generalMessages << QStringLiteral("network");
        };
        OVCore::instance().setFeedback(feedback.get());
    }

    void tearDown()
    {
        OVCore::instance().setFeedback(&AppRoot::instance().feedback());
        FrameScheduler::install(nullptr);
        ToastLayer::instance().closeAll();
        popToFirstPage();
        svc.reset();
    }

    // A new user's wordbooks load by themselves; their request is no test's.
    static void settleWordbooks()
    {
        QTRY_VERIFY(MyAppState::instance().wordbooksCubit()->state().status != NetworkStatus::loading);
    }

    static QList<Toast> toasts()
    {
        QList<Toast> out;
        for (const ToastInfo &t : ToastLayer::instance().toasts())
            out.append({t.text, t.durationMs});
        return out;
    }

    QStringList actions() const
    {
        QStringList out;
        for (const auto &r : svc->requests())
            out << r.action;
        return out;
    }

    // The parameters of the last request of an action.
    boost::json::object lastParams(const QString &action) const
    {
        const auto list = svc->requestsFor(action);
        return list.isEmpty() ? boost::json::object() : list.last().params();
    }

    static QString text(const boost::json::object &o, const char *key)
    {
        const auto *v = o.if_contains(key);
        return v && v->is_string() ? QString::fromStdString(std::string(v->get_string())) : QString();
    }

    // Stored session values ("ov_access_token", ...), empty when absent.
    QString stored(const char *key) const
    {
        const auto it = secrets->values.find(QStringLiteral("ov_store"));
        if (it == secrets->values.end())
            return {};
        const auto value = boost::json::parse(it->second.toStdString());
        return text(value.as_object(), key);
    }

    static standin::Fault noNetwork()
    {
        standin::Fault fault;
        fault.drop = true;
        return fault;
    }

    static const Me &me() { return *UserRepository::instance().me(); }

    // A signed-in session of a new account, its record fetched.
    void signInAs(const QString &email, const QString &password)
    {
        QVERIFY(!svc->createAccount(email, password).isEmpty());
        bool ok = false;
        runTask(OVCore::instance().auth()->signinEmailPassword(email, password, [&ok](const boost::json::value &) { ok = true; },
                                                       [](const QString &) {}));
        QVERIFY(ok);
        runTask(UserRepository::instance().fetchSelf());
        QVERIFY(me().isSignedIn());
        settleWordbooks();
        svc->clearRequests();
    }

    // The open prompt drawn by the toast layer, or null.
    static PromptModel *openPrompt()
    {
        for (const PopupInfo &popup : ToastLayer::instance().popups()) {
            if (auto *model = qobject_cast<PromptModel *>(popup.content.properties.value("model").value<QObject *>()))
                return model;
        }
        return nullptr;
    }
};

} // namespace testsupport
