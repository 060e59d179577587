#pragma once
// The stand-in service in-process with an anonymous session, and what the wordbook tests read
// from it: requests per action, the toasts shown, and the states a holder published.
#include "services/support/run_task.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/service_core.h"

#include "common/bloc/cubit.h"
#include "common/overlay/toast_layer.h"
#include "i18n/s.h"
#include "platform/app_paths.h"
#include "routers/navigator.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace wordbooktest {

namespace json = boost::json;

inline QString textOf(const json::value &v)
{
    return v.is_string() ? QString::fromStdString(std::string(v.get_string())) : QString();
}

// Every state a holder publishes from now on, until the recorder goes.
template<class State>
class StateRecorder
{
public:
    explicit StateRecorder(Cubit<State> &holder)
    {
        QObject::connect(&holder, &StateHolderBase::stateChanged, &m_context,
                         [this, &holder] { states.push_back(holder.state()); });
    }
    std::vector<State> states;

private:
    QObject m_context;
};

class Fixture
{
public:
    QTemporaryDir dir;
    std::unique_ptr<standin::StandinService> svc;
    std::shared_ptr<MemorySecretStore> secrets;

    // Once per test case: the service, the client core and an anonymous session.
    void start()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppPaths::install(std::make_unique<AppPaths>(dir.path()));
        Preferences::install(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))));
        svc = std::make_unique<standin::StandinService>();
        // Every time the service records is later than the one before, as between a person's
        // steps on the real service: a rename in the creation's millisecond would otherwise leave
        // the wordbook equal to the old one (the name does not count), and nothing would change.
        svc->setClock([last = qint64(0)]() mutable {
            last = std::max(last + 1, QDateTime::currentMSecsSinceEpoch());
            return last;
        });
        QVERIFY(svc->listen(0));
        secrets = std::make_shared<MemorySecretStore>();
        testsupport::installServiceCore(secrets);
        Settings::instance().setApiBaseUrl(QUrl(svc->url()));
        OVCore::instance().init({{QStringLiteral("timeout"), 10000}});
        testsupport::runTask(OVCore::instance().auth()->signInAnonymously());
    }

    void stop()
    {
        AppPaths::install(nullptr);
        Preferences::install(nullptr);
    }

    // Before each test: no scripts, no requests, no toasts.
    void reset()
    {
        svc->clearScripts();
        svc->clearRequests();
        ToastLayer::instance().closeAll();
    }

    QString userId() const { return svc->userIds().constLast(); }

    QList<standin::RecordedRequest> requests(const char *action) const
    {
        return svc->requestsFor(QString::fromLatin1(action));
    }

    // The entry ids of each recorded call of a chunked action.
    QList<int> chunkSizes(const char *action, const char *key) const
    {
        QList<int> sizes;
        for (const auto &r : requests(action))
            sizes.append(int(r.params().at(key).as_array().size()));
        return sizes;
    }

    // Entries that exist only for the test: "Wort<prefix><n>" with the id "<prefix><n>".
    QStringList addEntries(const QString &prefix, int count)
    {
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            const QString id = QStringLiteral("%1%2").arg(prefix).arg(i, 5, 10, QLatin1Char('0'));
            json::object entry{{"w", QStringLiteral("Wort%1").arg(id).toStdString()},
                               {"_id", id.toStdString()},
                               {"pl", json::array{}}};
            QString error;
            if (!svc->addEntry(entry, &error) && !error.contains(QStringLiteral("duplicate")))
                qFatal("entry rejected: %s", qPrintable(error));
            ids.append(id);
        }
        return ids;
    }

    // A wordbook of the signed-in user holding the entries, the first added last.
    QString seedWordbook(const QString &name, const QStringList &ids)
    {
        QList<QPair<QString, qint64>> words;
        const qint64 base = QDateTime::currentMSecsSinceEpoch() - 1000000;
        for (int i = 0; i < ids.size(); ++i)
            words.append({ids.at(i), base - i});
        return svc->seedWordbook(userId(), name, words);
    }

    static QStringList toastTexts()
    {
        QStringList out;
        for (const ToastInfo &t : ToastLayer::instance().toasts())
            out.append(t.text);
        return out;
    }

    static int toastDuration(const QString &text)
    {
        for (const ToastInfo &t : ToastLayer::instance().toasts()) {
            if (t.text == text)
                return t.durationMs;
        }
        return -1;
    }

    static QString networkMessage() { return S::current().network_issue_please_check(); }
};

} // namespace wordbooktest
