// For Qt Quick tests of pages that talk to the service: a stand-in service on loopback with an
// anonymous session, and entries that QML cannot build itself.
#include "services/support/run_task.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/service_core.h"

#include "models/word.h"
#include "platform/frame_scheduler.h"
#include "support/doubles/manual_frame_scheduler.h"
#include "platform/settings.h"
#include "repositories/word_repository.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include <algorithm>

namespace {

class StandinSupport : public QObject
{
    Q_OBJECT
public:
    StandinSupport()
    {
        m_svc.listen(0);
        testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
        Settings::instance().setApiBaseUrl(QUrl(m_svc.url()));
        OVCore::instance().init({{QStringLiteral("timeout"), 10000}});
        testsupport::runTask(OVCore::instance().auth()->signInAnonymously());
    }

    // An entry with the headword alone.
    Q_INVOKABLE QVariant word(const QString &headword) const
    {
        return QVariant::fromValue(std::make_shared<Word>(headword));
    }
    // An entry read from its JSON text.
    Q_INVOKABLE QVariant entry(const QString &json) const
    {
        return QVariant::fromValue(Word::fromJSON(boost::json::parse(json.toStdString())));
    }
    Q_INVOKABLE void cacheDetails(const QVariant &word) const
    {
        const WordPtr entry = word.value<WordPtr>();
        WordRepository::instance().cacheWordDetails(entry);
    }
    // Requests of an action; with a word, only those asking for it (a page of an earlier test
    // may still be sending its own).
    Q_INVOKABLE int requestCount(const QString &action, const QString &word = QString()) const
    {
        const QList<standin::RecordedRequest> requests = m_svc.requestsFor(action);
        if (word.isNull())
            return int(requests.size());
        const std::string wanted = word.toStdString();
        return int(std::count_if(requests.cbegin(), requests.cend(), [&wanted](const standin::RecordedRequest &r) {
            const boost::json::object params = r.params();
            const boost::json::value *asked = params.if_contains("word");
            return asked && asked->is_string() && asked->get_string() == wanted;
        }));
    }
    Q_INVOKABLE void delay(const QString &action, int ms) { m_svc.script(action, {.delayMs = ms}); }
    Q_INVOKABLE void fail(const QString &action, const QString &code)
    {
        m_svc.script(action, standin::Fault::error(code));
    }
    // The next request of the action loses its connection halfway through the answer.
    Q_INVOKABLE void drop(const QString &action) { m_svc.script(action, {.drop = true}); }
    Q_INVOKABLE void reset()
    {
        m_svc.clearScripts();
        m_svc.clearRequests();
    }
    // Holds "after the next frame" until runFrame().
    Q_INVOKABLE void holdFrames(bool hold) const
    {
        FrameScheduler::install(hold ? std::make_shared<ManualFrameScheduler>() : nullptr);
    }
    Q_INVOKABLE void runFrame() const { FrameScheduler::instance().runFrame(); }

private:
    standin::StandinService m_svc;
};

void registerStandinSupport()
{
    qmlRegisterSingletonType<StandinSupport>("OrvaneDictStandin", 1, 0, "StandinSupport",
                                             [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                 return new StandinSupport;
                                             });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerStandinSupport)

#include "standin_quick_support.moc"
