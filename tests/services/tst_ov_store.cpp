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

// Exercises OVStore over the fixture's secret-store double and the preferences: the shared object,
// the move out of the preferences, unreadable values and unusable stores.
class TstOVStore : public QObject
{
    Q_OBJECT
    ServiceFixture f;

    // init has to finish before get or set is used, so every store here is opened through this
    // helper.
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
        // A key never written reads as absent.
        OVStore store = opened();
        QVERIFY(!store.get(QStringLiteral("ov_access_token")));
        QVERIFY(runTask(store.set(QStringLiteral("ov_login_type"), 3)));
        QCOMPARE(keysOf(f.stored()), QStringList{QStringLiteral("ov_login_type")});
        QCOMPARE(store.get(QStringLiteral("ov_login_type"))->as_int64(), 3);
    }

    // Setting null keeps the key, as JSON null, but get treats it as absent. remove drops a key,
    // and clear writes "{}" rather than deleting the entry.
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
        // Holding writes back lets both sets be under way at once. Both keys survive, and a sees
        // b's key, so the two stores share one object.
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

    // A store object found only in the preferences is read at once. The protected store stays
    // empty until the first write moves everything there and removes the preference entry.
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

    // When both places hold an entry, the protected store's value is read.
    void protectedEntryWinsOverPreference()
    {
        Preferences::instance().setString(QStringLiteral("ov_store"), QStringLiteral(R"({"ov_refresh_token":"old"})"));
        f.seed({{"ov_refresh_token", "new"}});
        OVStore store = opened();
        QCOMPARE(text(*store.get(QStringLiteral("ov_refresh_token"))), QStringLiteral("new"));
    }

    // Each malformed entry, whether in the protected store or in the preferences, is read as an
    // empty object.
    void malformedEntryIsDropped_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("fromPreference");
        QTest::newRow("not JSON") << QStringLiteral("{oops") << false;
        QTest::newRow("array") << QStringLiteral("[1,2]") << false;
        QTest::newRow("text") << QStringLiteral(R"("x")") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("not JSON, in the preferences") << QStringLiteral("{oops") << true;
    }
    void malformedEntryIsDropped()
    {
        QFETCH(QString, entry);
        QFETCH(bool, fromPreference);
        if (fromPreference)
            Preferences::instance().setString(QStringLiteral("ov_store"), entry);
        else
            f.secrets->values[QStringLiteral("ov_store")] = entry;
        OVStore store = opened();
        QVERIFY(!store.get(QStringLiteral("ov_access_token")));
        // The first write replaces it.
        QVERIFY(runTask(store.set(QStringLiteral("ov_login_type"), 3)));
        QCOMPARE(keysOf(f.stored()), QStringList{QStringLiteral("ov_login_type")});
        QVERIFY(!Preferences::instance().contains(QStringLiteral("ov_store")));
    }

    // What cannot be read is absent; the other values of the entry stay readable.
    void valuesOfTheWrongTypeAreAbsent()
    {
        // A number for text, a text for an integer, an array, and 1.5 for an integer are each read
        // as absent.
        f.seed({{"ov_access_token", 42}, {"ov_access_token_expire", "soon"}, {"OV_trace", boost::json::array{1}},
                {"ov_refresh_token", "r"}, {"ov_refresh_token_expire", 1.5}});
        OVStore store = opened();
        QCOMPARE(store.getText(QStringLiteral("ov_access_token")), std::nullopt);
        QCOMPARE(store.getInteger(QStringLiteral("ov_access_token_expire")), std::nullopt);
        QCOMPARE(store.getText(QStringLiteral("OV_trace")), std::nullopt);
        QCOMPARE(store.getInteger(QStringLiteral("ov_refresh_token_expire")), std::nullopt);
        QCOMPARE(store.getText(QStringLiteral("ov_refresh_token")), std::optional(QStringLiteral("r")));
    }

    // No credential store on the desktop, one that refuses or is locked, one that never answers:
    // the session goes on in memory, nothing lands in a plain file, and the user is told once.
    void unusableStoreKeepsTheSessionInMemory_data()
    {
        // "fails" makes the fixture's double refuse. "silent" uses a store that never answers. The
        // second column picks whether this starts at the first read or only at writes.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("atFirstRead");
        QTest::newRow("read fails at once") << QStringLiteral("fails") << true;
        QTest::newRow("write fails at once") << QStringLiteral("fails") << false;
        QTest::newRow("silent from the first read") << QStringLiteral("silent") << true;
        QTest::newRow("silent from the first write") << QStringLiteral("silent") << false;
    }
    void unusableStoreKeepsTheSessionInMemory()
    {
        QFETCH(QString, failure);
        QFETCH(bool, atFirstRead);
        const QString before = QStringLiteral(R"({"ov_anonymous_uuid":"anon-1"})");
        std::function<int()> backendWrites;
        if (failure == QLatin1String("silent")) {
            // The silent store starts with the same entry. It installs a new core over it, so
            // OVStore talks to that store instead of the fixture's double.
            auto silent = std::make_shared<SilentSecretStore>();
            silent->silentReads = atFirstRead;
            silent->entry = before;
            OVCore::install(std::make_unique<OVCore>(silent, std::chrono::milliseconds(100)));
            // Each branch counts write attempts on its own backend, so the check below can read
            // either.
            backendWrites = [silent] { return silent->writes; };
        } else {
            f.secrets->values[QStringLiteral("ov_store")] = before;
            f.secrets->failReads = atFirstRead;
            f.secrets->failWrites = true;
            backendWrites = [secrets = f.secrets] { return secrets->writeCount; };
        }
        testsupport::RecordingFeedback feedback;
        OVCore::instance().setFeedback(&feedback);

        OVStore store;
        runTask(store.init(), 5000);
        // Unread, the stored session is not offered; read, it is.
        QCOMPARE(store.get(QStringLiteral("ov_anonymous_uuid")).has_value(), !atFirstRead);
        // Writes succeed and are kept in memory, even though the backend cannot take them.
        QVERIFY(runTask(store.set(QStringLiteral("ov_refresh_token"), "r-1"), 5000));
        QVERIFY(runTask(store.set(QStringLiteral("ov_login_type"), 3), 5000));

        QCOMPARE(text(*store.get(QStringLiteral("ov_refresh_token"))), QStringLiteral("r-1"));
        QCOMPARE(store.get(QStringLiteral("ov_login_type"))->as_int64(), 3);
        // Once failed, the store is not asked again, and nothing went anywhere else.
        QCOMPARE(backendWrites(), atFirstRead ? 0 : 1);
        // The session never falls back to the preferences.
        QVERIFY(!Preferences::instance().getString(QStringLiteral("ov_store")));
        if (failure == QLatin1String("fails"))
            QCOMPARE(f.secrets->values.at(QStringLiteral("ov_store")), before);
        using Message = testsupport::RecordingFeedback::Message;
        // Exactly one message is shown, though the store fails on more than one operation.
        QCOMPARE(feedback.messages, (QList<Message>{{S::current().secure_store_unavailable(), 6000}}));
        OVCore::instance().setFeedback(nullptr);
    }

    // A quit waits until what was written has reached the store.
    void settleWaitsForTheWritesOnTheirWay()
    {
        // With writes held back, both sets are still on their way when settle is awaited.
        f.secrets->deferWrites = true;
        OVStore store = opened();
        auto first = store.set(QStringLiteral("ov_refresh_token"), "r-1");
        auto second = store.set(QStringLiteral("ov_login_type"), 2);
        QVERIFY(f.secrets->values.empty());
        // settle finishes only once the held writes have landed, with both keys present.
        runTask(OVCore::instance().protectedEntry()->settle());
        QCOMPARE(keysOf(f.stored()), (QStringList{QStringLiteral("ov_refresh_token"), QStringLiteral("ov_login_type")}));
        runTask(std::move(first));
        runTask(std::move(second));
        // Nothing on its way: at once.
        runTask(OVCore::instance().protectedEntry()->settle());
    }

    // A later start (a new client core) asks the store again.
    void aLaterStartTriesTheStoreAgain()
    {
        // The first store's read fails, so it sees nothing. A new core over the same secrets then
        // reads the seeded token again.
        f.seed({{"ov_refresh_token", "r"}});
        f.secrets->failReads = true;
        OVStore first;
        runTask(first.init());
        QVERIFY(!first.get(QStringLiteral("ov_refresh_token")));

        f.secrets->failReads = false;
        testsupport::installServiceCore(f.secrets);
        OVStore next = opened();
        QCOMPARE(text(*next.get(QStringLiteral("ov_refresh_token"))), QStringLiteral("r"));
    }
};

QTEST_GUILESS_MAIN(TstOVStore)
#include "tst_ov_store.moc"
