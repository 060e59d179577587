// A token refresh that fails without an answer of the service keeps an e-mail session; only an
// error code from the service signs the user out. Against the stand-in service.
#include "platform/clock.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/service_core.h"
#include "support/doubles/settable_time_source.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/ov_exception.h"
#include "services/network/ov_request.h"
#include "services/network/secret_store.h"
#include "services/network/service_errors.h"
#include "standin_service.h"
#include "support/run_task.h"

#include <QStandardPaths>
#include <QtTest>
#include <boost/json/parse.hpp>

using namespace testsupport;
namespace json = boost::json;

namespace {

// Credentials that signInByEmail creates on the service and then uses for the application's own
// e-mail sign-in.
const QString kEmail = QStringLiteral("li@example.de");
const QString kPassword = QStringLiteral("secret-123");
// Three of these move the test clock by 10,800,000 ms in refreshFailure.
constexpr qint64 kHourMs = 3600000;

// Posts one word.lookup through OVRequest; tests either take the task's exception or run it to a
// reply, depending on whether the refresh before it should fail.
QCoro::Task<OVResponse> lookup()
{
    json::object params;
    params["text"] = "haus";
    OVRequest request;
    co_return co_await request.post(QStringLiteral("word.lookup"), std::move(params));
}

// An already finished task, returned by the forced-logout callback after it counts the call.
QCoro::Task<void> nothing()
{
    co_return;
}

// Turns a data-row label into a Fault for the service. The four transport labels set their flags,
// and any other text becomes an error code in the answer, as "REFRESH_TOKEN_INVALID" does. The
// 5000 ms delay outlasts the 300 ms time-out that refreshFailure sets for that row.
standin::Fault faultNamed(const QString &name)
{
    standin::Fault fault;
    if (name == QLatin1String("HTTP 500"))
        fault.http500 = true;
    else if (name == QLatin1String("dropped connection"))
        fault.drop = true;
    else if (name == QLatin1String("not JSON"))
        fault.notJson = true;
    else if (name == QLatin1String("time-out"))
        fault.delayMs = 5000;
    else
        fault.errorCode = name;
    return fault;
}

} // namespace

class TstTransientFailures : public QObject
{
    Q_OBJECT
    std::shared_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<standin::StandinService> m_svc;
    // Counts calls of the onForcedLogout callback; init resets it for each test.
    int m_forced = 0;

    // Parses the JSON that the application saved under ov_store in the in-memory secret store,
    // where the tests read the login type and refresh token.
    json::object stored() const
    {
        return json::parse(m_secrets->values.at(QStringLiteral("ov_store")).toStdString())
            .as_object();
    }
    int count(const QString &action) const { return int(m_svc->requestsFor(action).size()); }

    // Re-initialises OVCore with a time-out in ms and a callback that counts into m_forced;
    // refreshFailure calls it mid-test to shorten and then restore the time-out.
    void configure(int timeoutMs)
    {
        OVCore::instance().init(
            {{QStringLiteral("timeout"), timeoutMs},
             {QStringLiteral("onForcedLogout"), std::function<QCoro::Task<void>()>([this] {
                  ++m_forced;
                  return nothing();
              })}});
    }

    // Signs in through the application's auth and checks that the stored login type is 2. Clearing
    // the service's record afterwards makes later request counts see only the test's own calls.
    void signInByEmail()
    {
        QVERIFY(!m_svc->createAccount(kEmail, kPassword).isEmpty());
        runTask(
            OVCore::instance().auth()->signinEmailPassword(kEmail, kPassword, nullptr, nullptr));
        QCOMPARE(stored().at("ov_login_type").as_int64(), 2);
        m_svc->clearRequests();
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each test starts with a set clock, no ov_store, a new secret store in the service core, and
    // a new service on a free port. Settings is pointed at that service before OVCore is
    // configured with a 10 s time-out.
    void init()
    {
        m_forced = 0;
        testsupport::setClock(QDateTime::currentDateTime());
        Preferences::instance().remove(QStringLiteral("ov_store"));
        m_secrets = std::make_shared<MemorySecretStore>();
        testsupport::installServiceCore(m_secrets);
        m_svc = std::make_unique<standin::StandinService>();
        QVERIFY(m_svc->listen(0));
        QVERIFY(Settings::instance().setApiBaseUrl(QUrl(m_svc->url())));
        configure(10000);
    }

    // Destroying the service closes its port; the clock override is removed so it does not carry
    // into other tests.
    void cleanup()
    {
        m_svc.reset();
        testsupport::setClock(std::nullopt);
    }

    // Only the row with a service error code expects the e-mail session to end; the four transport
    // failures must keep it.
    void refreshFailure_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("kept");
        QTest::newRow("HTTP 500") << "HTTP 500" << true;
        QTest::newRow("dropped connection") << "dropped connection" << true;
        QTest::newRow("time-out") << "time-out" << true;
        QTest::newRow("not JSON") << "not JSON" << true;
        QTest::newRow("error code") << "REFRESH_TOKEN_INVALID" << false;
    }
    void refreshFailure()
    {
        QFETCH(QString, fault);
        QFETCH(bool, kept);
        signInByEmail();
        // The access token has run out on this side: the next call refreshes first.
        testsupport::advanceClock(3 * kHourMs);
        const json::value refreshToken = stored().at("ov_refresh_token");
        // A short time-out keeps the time-out case quick.
        if (fault == QLatin1String("time-out"))
            configure(300);
        m_svc->script(QStringLiteral("auth.refreshToken"), faultNamed(fault));

        // Two callers wait on the one refresh; both receive its failure.
        auto first = lookup();
        auto second = lookup();
        // Both tasks exist before either result is taken, so one refreshToken request serves both,
        // and the lookup itself never reaches the service.
        const std::exception_ptr failures[] = {failureOf(std::move(first)),
                                               failureOf(std::move(second))};
        for (const std::exception_ptr &failure : failures) {
            QVERIFY(failure);
            QCOMPARE(isTransientFailure(failure), kept);
        }
        QCOMPARE(count(QStringLiteral("auth.refreshToken")), 1);
        QCOMPARE(count(QStringLiteral("word.lookup")), 0);

        // For the error-code row the callback runs once, the application signs in anonymously
        // once, and the stored login type becomes 3.
        if (!kept) {
            QCOMPARE(m_forced, 1);
            QCOMPARE(count(QStringLiteral("auth.signInAnonymously")), 1);
            QCOMPARE(stored().at("ov_login_type").as_int64(), 3);
            return;
        }
        QCOMPARE(m_forced, 0);
        QCOMPARE(count(QStringLiteral("auth.signInAnonymously")), 0);
        QCOMPARE(stored().at("ov_login_type").as_int64(), 2);
        // Compared with the token saved before the fault, so a transient failure neither drops nor
        // replaces it.
        QCOMPARE(stored().at("ov_refresh_token"), refreshToken);

        // The next call refreshes again, and goes through with the e-mail session.
        configure(10000);
        const OVResponse reply = runTask(lookup());
        QVERIFY(reply.data);
        // Counts accumulate: the failed refresh plus this successful one give 2.
        QCOMPARE(count(QStringLiteral("auth.refreshToken")), 2);
        QCOMPARE(count(QStringLiteral("word.lookup")), 1);
        QCOMPARE(stored().at("ov_login_type").as_int64(), 2);
        QCOMPARE(stored().at("ov_refresh_token"), refreshToken);
    }

    // The service rejects the access token, and the refresh that follows fails in transit.
    void refreshAfterTokenInvalidKeepsTheSession()
    {
        signInByEmail();
        // The service now answers the access token with TOKEN_INVALID, so the lookup needs a
        // refresh, and that refresh meets the scripted HTTP 500.
        m_svc->revokeAccessTokens();
        m_svc->script(QStringLiteral("auth.refreshToken"), faultNamed(QStringLiteral("HTTP 500")));

        std::optional<HttpClientError> e;
        QVERIFY(as(failureOf(lookup()), e));
        // The caller receives the refresh's HTTP status, 500, and no forced logout follows.
        QCOMPARE(e->status(), 500);
        QCOMPARE(m_forced, 0);
        QCOMPARE(stored().at("ov_login_type").as_int64(), 2);

        // The scripted fault is used up, so this lookup refreshes and is answered without an
        // anonymous sign-in.
        QVERIFY(runTask(lookup()).data);
        QCOMPARE(count(QStringLiteral("auth.signInAnonymously")), 0);
    }
};

QTEST_GUILESS_MAIN(TstTransientFailures)
#include "tst_transient_failures.moc"
