// For Qt Quick tests of pages that talk to the service: a stand-in service on loopback with an
// anonymous session, and entries that QML cannot build itself.
#include "services/support/run_task.h"

#include "models/word.h"
#include "platform/frame_scheduler.h"
#include "platform/settings.h"
#include "repositories/word_repository.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"
#include "support/fresh_client.h"

#include "standin_service.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {

class StandinSupport : public QObject
{
    Q_OBJECT
public:
    StandinSupport()
    {
        m_svc.listen(0);
        testsupport::freshClient(std::make_shared<MemorySecretStore>());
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
    Q_INVOKABLE int requestCount(const QString &action) const
    {
        return int(m_svc.requestsFor(action).size());
    }
    Q_INVOKABLE void delay(const QString &action, int ms) { m_svc.script(action, {.delayMs = ms}); }
    Q_INVOKABLE void fail(const QString &action, const QString &code)
    {
        m_svc.script(action, standin::Fault::error(code));
    }
    Q_INVOKABLE void reset()
    {
        m_svc.clearScripts();
        m_svc.clearRequests();
    }
    // Holds "after the next frame" until runFrame().
    Q_INVOKABLE void holdFrames(bool hold) const { FrameScheduler::instance().setManualForTesting(hold); }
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
