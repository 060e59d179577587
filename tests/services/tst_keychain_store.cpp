// The operating system's credential store, for real: run inside a private D-Bus session with an
// unlocked keyring (see run_with_keyring.sh).
#include "support/run_task.h"

#include "services/network/ov_core.h"
#include "services/network/ov_store.h"
#include "services/network/secret_store.h"

#include <QStandardPaths>
#include <QUuid>
#include <QtTest>

using namespace testsupport;

class TstKeychainStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void storesReadsAndDeletes()
    {
        const QString service = QStringLiteral("OrvaneDictTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        auto keychain = std::make_shared<KeychainSecretStore>(service);
        const QString key = QStringLiteral("ov_store");
        QCOMPARE(runTask(keychain->read(key)), std::optional<QString>());

        // Through the client's store object, as the session writes it.
        OVCore::install(std::make_unique<OVCore>(keychain));
        {
            OVStore store;
            runTask(store.init());
            runTask(store.set(QStringLiteral("ov_refresh_token"), "r-1"));
        }
        QCOMPARE(runTask(keychain->read(key)), std::optional(QStringLiteral(R"({"ov_refresh_token":"r-1"})")));

        // A fresh process view reads it back from the credential store.
        OVCore::install(std::make_unique<OVCore>(std::make_shared<KeychainSecretStore>(service)));
        OVStore reopened;
        runTask(reopened.init());
        QCOMPARE(reopened.get(QStringLiteral("ov_refresh_token"))->as_string(), "r-1");

        runTask(keychain->remove(key));
        QCOMPARE(runTask(keychain->read(key)), std::optional<QString>());
        // Removing what is gone is no failure.
        runTask(keychain->remove(key));
    }
};

QTEST_GUILESS_MAIN(TstKeychainStore)
#include "tst_keychain_store.moc"
