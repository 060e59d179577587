// The request layer against the stand-in service over HTTPS: the peer's certificate is verified.
#include "services/support/run_task.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/service_core.h"

#include "platform/preferences.h"
#include "platform/settings.h"
#include "services/network/ov_core.h"
#include "services/network/ov_request.h"
#include "services/network/ov_response.h"
#include "services/network/secret_store.h"
#include "standin_service.h"

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

namespace {
// Sends one auth.checkEmail call, without authentication, to the API base URL that Settings holds.
// Any failure arrives as an exception from co_await.
QCoro::Task<OVResponse> checkEmail()
{
    OVRequest request;
    boost::json::object params;
    params["email"] = "a@b.cd";
    OVResponse reply = co_await request.postWithoutAuth(QStringLiteral("auth.checkEmail"),
                                                        std::move(params));
    co_return reply;
}
} // namespace

class TestClientTls : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString cert;
    QString key;

private Q_SLOTS:
    void initTestCase()
    {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        QVERIFY2(!openssl.isEmpty(), "openssl is needed to make the test's certificate");
        cert = dir.filePath(QStringLiteral("cert.pem"));
        key = dir.filePath(QStringLiteral("key.pem"));
        QProcess gen;
        gen.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                            "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                            "subjectAltName=IP:127.0.0.1"});
        // Waits up to 30 seconds for openssl to finish.
        QVERIFY(gen.waitForFinished(30000));
        QCOMPARE(gen.exitCode(), 0);
        // Preferences, the service core and OVCore are set up once for the whole test case, before
        // any request is sent.
        Preferences::install(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))));
        testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
        OVCore::instance().init({{QStringLiteral("timeout"), 10000}});
    }

    void selfSignedPeerIsRefusedUntilTrusted()
    {
        standin::StandinService service;
        QString error;
        QVERIFY2(service.enableTls(cert, key, &error), qPrintable(error));
        // Port 0 lets the system choose a free port, and the test expects a nonzero result.
        QVERIFY(service.listen(0) != 0);
        QVERIFY(Settings::instance().setApiBaseUrl(QUrl(service.url())));

        bool refused = false;
        // Any exception counts as a refusal. No recorded request shows that the handshake failed
        // before the service saw anything.
        try {
            runTask(checkEmail());
        } catch (...) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(service.requests().size(), 0);

        // Adds the certificate as a trusted CA in the process-wide default configuration, which
        // later connections use.
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificates(cert);
        QSslConfiguration::setDefaultConfiguration(config);

        // A second service on another port, so no connection of the refused attempt is reused.
        standin::StandinService trusted;
        QVERIFY(trusted.enableTls(cert, key, &error));
        QVERIFY(trusted.listen(0) != 0);
        QVERIFY(Settings::instance().setApiBaseUrl(QUrl(trusted.url())));
        // With the CA trusted, the same call must now succeed and reach the service exactly once.
        const OVResponse reply = runTask(checkEmail());
        QVERIFY(reply.data.has_value());
        QCOMPARE(trusted.requests().size(), 1);
    }
};

QTEST_MAIN(TestClientTls)
#include "tst_client_tls.moc"
