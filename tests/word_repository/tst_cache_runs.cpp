// The cache files over whole runs: the two repositories of the composition root, a start
// that cannot reach the service, a start that loads the files, and quitting after each.
#include "services/support/run_task.h"
#include "support/doubles/manual_frame_scheduler.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/service_core.h"

#include "models/word.h"
#include "platform/app_paths.h"
#include "platform/frame_scheduler.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/user_repository.h"
#include "repositories/word_cache.h"
#include "repositories/word_repository.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

namespace {

// The order of this array is the order of kLooseFiles and of every fileBytes() list: the id map at
// index 0, the details map at 1, the search results at 2.
const QString kFileNames[] = {WordCache::kWordIdBriefMapFile, WordCache::kWordWDetailsMapFile, WordCache::kSearchResultsFile};

// Valid files, though not in the bytes this writer makes: any rewrite shows.
const QByteArray kLooseFiles[] = {
    "{ \"f1\": {\"w\": \"fromFile\", \"_id\": \"f1\", \"pl\": [], \"cachedAt\": \"2026-12-01T08:00:00.000\"} }\n",
    "{ \"fromFile\": {\"w\": \"fromFile\", \"_id\": \"f1\", \"pl\": [], \"cachedAt\": \"2026-12-01T08:00:00.000\"} }\n",
    "{ \"from\": [ {\"w\": \"fromFile\", \"_id\": \"f1\", \"pl\": [], \"cachedAt\": \"2026-12-01T08:00:00.000\"} ] }\n"};

// The path depends on the AppPaths installed in initTestCase, so it must not be called before
// that.
QString path(const QString &fileName)
{
    return WordCache::filePath(fileName);
}

// A missing file reads as an empty array, so a file that disappears between two snapshots still
// shows as a difference.
QList<QByteArray> fileBytes()
{
    QList<QByteArray> out;
    for (const QString &name : kFileNames) {
        QFile f(path(name));
        out << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return out;
}

void quit()
{
    // Emits the application's aboutToQuit signal directly and synchronously. Everything connected
    // to it, including the repositories' save on quit, has run before the next line, and the
    // application itself keeps running.
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
}

standin::Fault noNetwork()
{
    standin::Fault fault;
    fault.drop = true;
    fault.times = -1;
    return fault;
}

} // namespace

// The tests share one temporary folder and the process-wide repositories, so files, preferences
// and the signed-in state carry from one test to the next.
class TstCacheRuns : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<standin::StandinService> m_svc;

    // Both accessors return the process-wide instances, not objects owned by the test.
    WordRepository &words() { return WordRepository::instance(); }
    UserRepository &users() { return UserRepository::instance(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode sends QStandardPaths to separate test locations, so the run does not touch the
        // user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        AppPaths::install(std::make_unique<AppPaths>(m_dir.path()));
        Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini"))));
        m_svc = std::make_unique<standin::StandinService>();
        // listen(0) takes any free port, and the API base URL is then pointed at the service's own
        // address.
        QVERIFY(m_svc->listen(0));
        QVERIFY(Settings::instance().setApiBaseUrl(QUrl(m_svc->url())));
        testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
        FrameScheduler::install(std::make_shared<ManualFrameScheduler>());

        // The files of an earlier run, initialised after the service's last dictionary update.
        for (int i = 0; i < 3; ++i) {
            // The files are written with raw bytes rather than through the cache writer, so a
            // later rewrite by the repository is visible as a change of bytes.
            QFile f(path(kFileNames[i]));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kLooseFiles[i]);
        }
        // The cache time is stored so that the freshness check of a successful sign-in loads these
        // files rather than initialising them.
        Preferences::instance().setString(QStringLiteral("firstUpdatedWordMapsCacheAt"), QStringLiteral("2026-12-02T00:00:00.000"));
    }

    void cleanupTestCase()
    {
        FrameScheduler::install(nullptr);
        AppPaths::install(nullptr);
        Preferences::install(nullptr);
    }

    // The tests run in order, as the runs of one installation.

    void startWithoutServiceAndQuitKeepsTheFiles()
    {
        // Snapshot of the files before the run; after the failed start and the quit, they must be
        // identical byte for byte.
        const QList<QByteArray> before = fileBytes();
        m_svc->script(QStringLiteral("*"), noNetwork());
        try {
            // The sign-in may throw here because every call is dropped; the test only needs the
            // run to end without a signed-in user.
            runTask(users().signIn());
        } catch (const std::exception &) {
            // No service at all: even the fallback sign-in fails.
        }
        // Runs the frame queued on the manual scheduler, so any work deferred to a frame has
        // happened before the checks.
        FrameScheduler::instance().runFrame();
        QVERIFY(!users().me());
        quit();
        QCOMPARE(fileBytes(), before);
    }

    void startThatLoadsAndQuitsKeepsTheFiles()
    {
        const QList<QByteArray> before = fileBytes();
        // With the scripts cleared, the sign-in succeeds and its cache check loads the files,
        // which puts "f1" into the id map.
        m_svc->clearScripts();
        runTask(users().signIn());
        QVERIFY(users().me());
        FrameScheduler::instance().runFrame();
        QVERIFY(words().wordIdBriefMap().contains(QStringLiteral("f1")));
        quit();
        // Loading without changing anything makes the quit write nothing, so the loose bytes
        // survive.
        QCOMPARE(fileBytes(), before);
    }

    void lookupThenQuitAddsToTheFiles()
    {
        const QList<QByteArray> before = fileBytes();
        // No origin is passed. The lookup adds one entry to the id map and one to the details map,
        // so after the quit each file holds 2 entries: "f1" and the new one.
        runTask(words().fetchWordDetails(std::make_shared<Word>(QStringLiteral("gehen")), std::nullopt));
        QVERIFY(words().wordWDetailsMap().contains(QStringLiteral("gehen")));
        quit();
        const QList<QByteArray> after = fileBytes();
        // Index 0 is the id map file and index 1 the details map file, in kFileNames order.
        const WordIdBriefMap ids = WordCache::decodeWordIdBriefMap(after[0].toStdString());
        QCOMPARE(ids.size(), std::size_t(2));
        QVERIFY(ids.contains(QStringLiteral("f1")));
        QCOMPARE(WordCache::decodeWordWDetailsMap(after[1].toStdString()).size(), std::size_t(2));
        // No result list changed.
        QCOMPARE(after[2], before[2]);
    }

    void visitWithOriginIsRecordedWithTheUserRecord()
    {
        // Old requests are cleared so that only the request caused by this lookup is counted.
        m_svc->clearRequests();
        QSignalSpy userChanged(&users(), &UserRepository::changed);
        runTask(words().fetchWordDetails(std::make_shared<Word>(QStringLiteral("Haus")), QStringLiteral("HISTORY")));
        QTRY_COMPARE(userChanged.count(), 1);
        // A lookup with an origin is recorded once through "user.recordLookup". Its "from" is the
        // origin, and its "deEntryId" is the id of the cached "Haus" entry.
        const auto sent = m_svc->requestsFor(QStringLiteral("user.recordLookup"));
        QCOMPARE(sent.size(), 1);
        const boost::json::object params = sent.first().params();
        QCOMPARE(params.at("from").as_string(), "HISTORY");
        QCOMPARE(params.at("deEntryId").as_string(), words().wordWDetailsMap().find(QStringLiteral("Haus"))->get()->id()->toStdString());
    }
};

// QTEST_MAIN creates the application object that quit() signals through.
QTEST_MAIN(TstCacheRuns)
#include "tst_cache_runs.moc"
