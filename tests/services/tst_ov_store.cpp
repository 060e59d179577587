// The protected "ov_store" object: reads, writes, the move out of the preferences, failures.
#include "support/service_fixture.h"

#include "support/silent_secret_store.h"
#include "support/doubles/recording_feedback.h"

#include "i18n/s.h"
#include "services/network/ov_store.h"
#include "services/network/service_errors.h"

#include <QStandardPaths>
#include <QtTest>

using namespace testsupport;

class TstOVStore : public QObject
{
    Q_OBJECT
    ServiceFixture f;

    OVStore opened()
    {
        OVStore store;
        runTask(store.init());
        return store;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void firstSetWritesOneKey()
    {
        OVStore store = opened();
        QVERIFY(!store.get(QStringLiteral("ov_access_token")));
        QVERIFY(runTask(store.set(QStringLiteral("ov_login_type"), 3)));
        QCOMPARE(keysOf(f.stored()), QStringList{QStringLiteral("ov_login_type")});
        QCOMPARE(store.get(QStringLiteral("ov_login_type"))->as_int64(), 3);
    }

    void clearLeavesEmptyObjectAndNullStaysPresent()
    {
        f.seed({{"ov_access_token", "a"}, {"OV_trace", "t"}});
        OVStore store = opened();
        runTask(store.set(QStringLiteral("ov_anonymous_uuid"), nullptr));
        QVERIFY(f.stored().at("ov_anonymous_uuid").is_null());
        QVERIFY(!store.get(QStringLiteral("ov_anonymous_uuid")));

        runTask(store.remove(QStringLiteral("OV_trace")));
        QCOMPARE(keysOf(f.stored()), (QStringList{QStringLiteral("ov_access_token"), QStringLiteral("ov_anonymous_uuid")}));
        runTask(store.clear());
        QCOMPARE(f.secrets->values.at(QStringLiteral("ov_store")), QStringLiteral("{}"));
    }

    void storesShareOneObject()
    {
        f.secrets->deferWrites = true;
        OVStore a = opened();
        OVStore b = opened();
        // Started together; neither may lose the other's key.
        auto first = a.set(QStringLiteral("ov_access_token"), "x");
        auto second = b.set(QStringLiteral("OV_trace"), "t");
        runTask(std::move(first));
        runTask(std::move(second));
        QCOMPARE(text(*a.get(QStringLiteral("OV_trace"))), QStringLiteral("t"));
        QCOMPARE(keysOf(f.stored()), (QStringList{QStringLiteral("ov_access_token"), QStringLiteral("OV_trace")}));
    }

    void movesPreferenceEntryIntoProtectedStore()
    {
        Preferences::instance().setString(QStringLiteral("ov_store"), QStringLiteral(R"({"ov_refresh_token":"r"})"));
        OVStore store = opened();
        QCOMPARE(text(*store.get(QStringLiteral("ov_refresh_token"))), QStringLiteral("r"));
        QVERIFY(f.secrets->values.empty());

        runTask(store.set(QStringLiteral("ov_login_type"), 2));
        QVERIFY(!Preferences::instance().contains(QStringLiteral("ov_store")));
        QCOMPARE(keysOf(f.stored()), (QStringList{QStringLiteral("ov_refresh_token"), QStringLiteral("ov_login_type")}));
    }

    void protectedEntryWinsOverPreference()
    {
        Preferences::instance().setString(QStringLiteral("ov_store"), QStringLiteral(R"({"ov_refresh_token":"old"})"));
        f.seed({{"ov_refresh_token", "new"}});
        OVStore store = opened();
        QCOMPARE(text(*store.get(QStringLiteral("ov_refresh_token"))), QStringLiteral("new"));
    }

    void failedWriteLeavesObject_data()
    {
        QTest::addColumn<bool>("fromPreference");
        QTest::newRow("protected entry") << false;
        QTest::newRow("preference entry") << true;
    }
    void failedWriteLeavesObject()
    {
        QFETCH(bool, fromPreference);
        const QString before = QStringLiteral(R"({"ov_access_token":"a"})");
        if (fromPreference)
            Preferences::instance().setString(QStringLiteral("ov_store"), before);
        else
            f.secrets->values[QStringLiteral("ov_store")] = before;
        OVStore store = opened();
        f.secrets->failWrites = true;

        std::optional<StoreError> e;
        QVERIFY(as(failureOf(store.set(QStringLiteral("ov_access_token"), "b")), e));
        QVERIFY(as(failureOf(store.clear()), e));
        QCOMPARE(text(*store.get(QStringLiteral("ov_access_token"))), QStringLiteral("a"));
        if (fromPreference) {
            QCOMPARE(Preferences::instance().getString(QStringLiteral("ov_store")), std::optional(before));
            QVERIFY(f.secrets->values.empty());
        } else {
            QCOMPARE(f.secrets->values.at(QStringLiteral("ov_store")), before);
        }
    }

    void malformedEntryFailsEveryOperation_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("not JSON") << QStringLiteral("{oops");
        QTest::newRow("array") << QStringLiteral("[1,2]");
        QTest::newRow("text") << QStringLiteral(R"("x")");
    }
    void malformedEntryFailsEveryOperation()
    {
        QFETCH(QString, entry);
        f.secrets->values[QStringLiteral("ov_store")] = entry;
        OVStore store = opened();
        QVERIFY_THROWS_EXCEPTION(StoreError, store.get(QStringLiteral("ov_access_token")));
        std::optional<StoreError> e;
        QVERIFY(as(failureOf(store.set(QStringLiteral("a"), 1)), e));
        QCOMPARE(f.secrets->values.at(QStringLiteral("ov_store")), entry);
    }

    // A keyring that does not answer is a failure after a few seconds, not a wait without end:
    // the session goes on in memory, nothing lands in a plain file, and the user is told once.
    void silentStoreKeepsTheSessionInMemory_data()
    {
        QTest::addColumn<bool>("silentReads");
        QTest::newRow("silent from the first read") << true;
        QTest::newRow("silent from the first write") << false;
    }
    void silentStoreKeepsTheSessionInMemory()
    {
        QFETCH(bool, silentReads);
        auto silent = std::make_shared<SilentSecretStore>();
        silent->silentReads = silentReads;
        silent->entry = QStringLiteral(R"({"ov_anonymous_uuid":"anon-1"})");
        OVCore::install(std::make_unique<OVCore>(silent, std::chrono::milliseconds(100)));
        testsupport::RecordingFeedback feedback;
        OVCore::instance().setFeedback(&feedback);

        OVStore store;
        runTask(store.init(), 5000);
        QCOMPARE(store.get(QStringLiteral("ov_anonymous_uuid")).has_value(), !silentReads);
        QVERIFY(runTask(store.set(QStringLiteral("ov_refresh_token"), "r-1"), 5000));
        QVERIFY(runTask(store.set(QStringLiteral("ov_login_type"), 3), 5000));

        QCOMPARE(text(*store.get(QStringLiteral("ov_refresh_token"))), QStringLiteral("r-1"));
        QCOMPARE(store.get(QStringLiteral("ov_login_type"))->as_int64(), 3);
        // Once silent, the store is not asked again.
        QCOMPARE(silent->reads, 1);
        QCOMPARE(silent->writes, silentReads ? 0 : 1);
        QVERIFY(!Preferences::instance().getString(QStringLiteral("ov_store")));
        using Message = testsupport::RecordingFeedback::Message;
        QCOMPARE(feedback.messages, (QList<Message>{{S::current().secure_store_unavailable(), 6000}}));
        OVCore::instance().setFeedback(nullptr);
    }

    void unreadableStoreFailsOpening()
    {
        f.secrets->failReads = true;
        OVStore store;
        std::optional<StoreError> e;
        QVERIFY(as(failureOf(store.init()), e));
        QVERIFY_THROWS_EXCEPTION(StoreError, store.get(QStringLiteral("ov_access_token")));
        // A later attempt reads again.
        f.secrets->failReads = false;
        runTask(store.init());
        QVERIFY(!store.get(QStringLiteral("ov_access_token")));
    }
};

QTEST_GUILESS_MAIN(TstOVStore)
#include "tst_ov_store.moc"
