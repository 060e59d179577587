// The request layer: envelope, headers, time-outs, reply unpacking, refresh-and-repeat, trace id.
#include "support/service_fixture.h"
#include "support/doubles/service_core.h"

#include "services/auth/ov_auth.h"
#include "services/network/ov_exception.h"
#include "services/network/ov_request.h"
#include "services/network/ov_response.h"
#include "services/network/ov_store.h"
#include "services/network/service_errors.h"
#include "services/network/trace.h"
#include "util/json_format_error.h"

#include <QStandardPaths>
#include <QtTest>

using namespace testsupport;
namespace json = boost::json;

// Drives OVRequest against the fixture's recording service double and checks both sides of each
// call: the JSON envelope and its key order, the headers, configured and default transfer
// time-outs, and how reply bodies are unpacked or refused. It also checks the token
// refresh-and-repeat loop and the trace id carried from one call to the next. Each test slot runs
// between init, which sets the fixture up, and cleanup, which tears it down, so every slot starts
// from the fixture's set-up state. The helpers post and postWithoutAuth build a fresh OVRequest
// for every call. rawReply lets a test send back any status and body, not only the double's canned
// JSON shapes.
Q_DECLARE_METATYPE(json::value)

namespace {

// Builds a new OVRequest for each call, so every call gets its own request object and client. The
// action and params are moved into the coroutine before the await.
QCoro::Task<OVResponse> post(QString action, json::object params = {})
{
    OVRequest request;
    co_return co_await request.post(std::move(action), std::move(params));
}

// Same as post but through postWithoutAuth. The headers test shows this sends no authorization
// header, and the refresh tests show it never triggers auth.refreshToken.
QCoro::Task<OVResponse> postWithoutAuth(QString action, json::object params = {})
{
    OVRequest request;
    co_return co_await request.postWithoutAuth(std::move(action), std::move(params));
}

// Reply with a literal status and body, for bodies the double's data, json and error builders
// cannot express, such as non-JSON text, arrays or bare strings.
CannedReply rawReply(int status, QByteArray body)
{
    CannedReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

} // namespace

// The fixture member f gives each slot the service double (f.service), the secret store
// (f.secrets), session seeding and the stored values.
class TstOVRequest : public QObject
{
    Q_OBJECT
    ServiceFixture f;

private Q_SLOTS:
    // Test mode points QStandardPaths at test-only locations, so stored values such as the trace
    // id do not land in the user's real directories.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // A call without auth must still send all four deviceInfo keys. id and device go out as
    // explicit JSON nulls rather than being left out.
    void envelopeKeysInOrderWithNullDeviceValues()
    {
        runTask(postWithoutAuth(QStringLiteral("word.lookup"), {{"text", "haus"}}));
        QCOMPARE(f.service->received().size(), 1);
        const ReceivedRequest &r = f.service->received().first();
        const json::object e = r.envelope();
        QCOMPARE(keysOf(e), (QStringList{QStringLiteral("params"), QStringLiteral("action"), QStringLiteral("deviceInfo")}));
        QCOMPARE(text(e.at("action")), QStringLiteral("word.lookup"));
        QCOMPARE(text(e.at("params").at("text")), QStringLiteral("haus"));
        const json::object device = e.at("deviceInfo").as_object();
        QCOMPARE(keysOf(device), (QStringList{QStringLiteral("id"), QStringLiteral("device"), QStringLiteral("os"),
                                              QStringLiteral("userAgent")}));
        QVERIFY(device.at("id").is_null());
        QVERIFY(device.at("device").is_null());
        // The raw body is checked as well, so the serialized text itself, not only the parsed
        // view, starts with params.
        QVERIFY(r.body.startsWith(R"({"params":)"));
    }

    // One authenticated and one unauthenticated call are made with a seeded session. Both go as
    // POST to /http with keep-alive, a JSON content type and a User-Agent header that is present
    // but empty. Only the authenticated call carries a Bearer token, taken from the seeded access
    // token acc-live.
    void headers()
    {
        f.seedSession(3, QStringLiteral("acc-live"));
        runTask(post(QStringLiteral("word.details")));
        runTask(postWithoutAuth(QStringLiteral("auth.checkEmail")));
        const auto withToken = f.service->received().at(0);
        QCOMPARE(withToken.method, QByteArray("POST"));
        QCOMPARE(withToken.path, QByteArray("/http"));
        QCOMPARE(withToken.header("Connection"), QByteArray("Keep-Alive"));
        QVERIFY(withToken.hasHeader("User-Agent"));
        QCOMPARE(withToken.header("User-Agent"), QByteArray());
        QCOMPARE(withToken.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(withToken.header("authorization"), QByteArray("Bearer acc-live"));
        const auto withoutToken = f.service->received().at(1);
        QVERIFY(!withoutToken.hasHeader("authorization"));
        QVERIFY(withoutToken.hasHeader("User-Agent"));
    }

    void sendTimeout_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<int>("expected");
        QTest::newRow("configured 10000") << true << 10000;
        QTest::newRow("none configured") << false << 15000;
    }
    // Without a configured time-out the client falls back to 15000 ms. A configured integer is
    // used as given.
    void sendTimeout()
    {
        QFETCH(bool, configured);
        QFETCH(int, expected);
        OVConfigMap map;
        if (configured)
            map[QStringLiteral("timeout")] = 10000;
        // init runs before the request is built, so the client reads this row's setting and not
        // the previous row's.
        OVCore::instance().init(map);
        OVRequest request;
        QCOMPARE(request.client().transferTimeout(), expected);
    }

    // A reply that never comes is cut off by the 150 ms transfer time-out. It surfaces as
    // HttpClientError with OperationCanceledError, not as an OVException and not as a hang.
    void shortTimeoutIsAnHttpClientFailure()
    {
        OVCore::instance().init({{QStringLiteral("timeout"), 150}});
        f.service->setHandler([](const ReceivedRequest &) {
            CannedReply r;
            r.hang = true;
            return r;
        });
        std::optional<HttpClientError> e;
        QVERIFY(as(failureOf(postWithoutAuth(QStringLiteral("word.lookup"))), e));
        QCOMPARE(e->networkError(), QNetworkReply::OperationCanceledError);
    }

    // The client resends a request on its own when the connection closes before the reply; a
    // request that changes data must reach the service once and fail instead.
    void changingRequestLostWithItsConnectionIsSentOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<bool>("keptAlive");
        QTest::newRow("create wordbook, fresh connection") << QStringLiteral("user.wordbook.createWordbook") << true << false;
        QTest::newRow("create wordbook, kept-alive connection") << QStringLiteral("user.wordbook.createWordbook") << true << true;
        QTest::newRow("sign-up") << QStringLiteral("auth.signupEmailPassword") << false << true;
        QTest::newRow("record lookup") << QStringLiteral("user.recordLookup") << true << true;
        QTest::newRow("anonymous sign-in") << QStringLiteral("auth.signInAnonymously") << false << true;
    }
    // When keptAlive is set, a first word.lookup opens the connection, so the dropped request
    // travels on a reused connection. A count of 1 shows there was no silent resend. The following
    // successful call, which brings the count to 2, shows the failure does not block the action
    // afterwards.
    void changingRequestLostWithItsConnectionIsSentOnce()
    {
        QFETCH(QString, action);
        QFETCH(bool, withToken);
        QFETCH(bool, keptAlive);
        f.seedSession(3, QStringLiteral("acc-live"));
        if (keptAlive)
            runTask(post(QStringLiteral("word.lookup")));
        f.service->on(action, [](const ReceivedRequest &) { return CannedReply::dropped(); });
        std::optional<HttpClientError> e;
        QVERIFY(as(failureOf(withToken ? post(action) : postWithoutAuth(action)), e));
        QCOMPARE(f.service->count(action), 1);
        // The next call goes out normally.
        f.service->on(action, [](const ReceivedRequest &) { return CannedReply::data(json::object{}); });
        runTask(withToken ? post(action) : postWithoutAuth(action));
        QCOMPARE(f.service->count(action), 2);
    }

    // Numbers of a reply are the doubles their texts stand for, never NaN.
    void replyNumbersAreReadExactly()
    {
        f.service->setHandler([](const ReceivedRequest &) {
            // Three cases: a value at the edge of double precision, a zero with an exponent far
            // outside double's range, and a small negative fraction. The 17-digit printing below
            // shows each one is parsed to the nearest double.
            return rawReply(200, R"({"data":[1.1111111111111131E17,0e400,-2.5e-3]})");
        });
        const OVResponse reply = runTask(postWithoutAuth(QStringLiteral("word.lookup")));
        const json::array &numbers = reply.data->as_array();
        // Compared in full: QCOMPARE on doubles forgives the last digits.
        QCOMPARE(QString::number(numbers.at(0).as_double(), 'g', 17), QStringLiteral("1.1111111111111131e+17"));
        QCOMPARE(QString::number(numbers.at(1).as_double(), 'g', 17), QStringLiteral("0"));
        QCOMPARE(QString::number(numbers.at(2).as_double(), 'g', 17), QStringLiteral("-0.0025000000000000001"));
    }

    // Chunks arrive 50 ms apart, so bytes keep flowing. The call must still fail with
    // OperationCanceledError once the 300 ms limit has passed for the reply as a whole.
    void tricklingReplyIsHeldToTheTimeOutAsAWhole()
    {
        OVCore::instance().init({{QStringLiteral("timeout"), 300}});
        f.service->setHandler([](const ReceivedRequest &) {
            CannedReply r = CannedReply::data(json::object{{"text", "a reply long enough to take seconds"}});
            r.trickleMs = 50;
            return r;
        });
        std::optional<HttpClientError> e;
        QVERIFY(as(failureOf(postWithoutAuth(QStringLiteral("word.lookup"))), e));
        QCOMPARE(e->networkError(), QNetworkReply::OperationCanceledError);
    }

    void configRejectsWrongTypes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("kind");
        QTest::newRow("timeout as text") << QStringLiteral("timeout") << 0;
        QTest::newRow("timeout as double") << QStringLiteral("timeout") << 1;
        QTest::newRow("negative timeout") << QStringLiteral("timeout") << 2;
        QTest::newRow("callback not callable") << QStringLiteral("onForcedLogout") << 3;
    }
    // kind indexes values: 0 is a string, 1 a double, 2 a negative int, and 3 an int given for
    // onForcedLogout. Each must throw invalid_argument. Afterwards the config must still report
    // 10000 ms, so a rejected map is not half-applied.
    void configRejectsWrongTypes()
    {
        QFETCH(QString, key);
        QFETCH(int, kind);
        const std::any values[] = {QStringLiteral("10000"), 10000.0, -1, 5};
        OVConfigMap map{{key, values[kind]}};
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, OVCore::instance().init(map));
        QCOMPARE(OVCore::instance().config()->timeoutMs(), 10000);
        // Other keys are ignored; both callback forms are accepted.
        OVCore::instance().init({{QStringLiteral("other"), 1.5},
                                 {QStringLiteral("onForcedLogout"), std::function<void()>([] {})}});
        QVERIFY(OVCore::instance().config()->onForcedLogout);
    }

    void refusesUnconfiguredOrInsecureEndpoint_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("configured");
        QTest::newRow("before init") << QString() << false;
        QTest::newRow("plain http to a remote host") << QStringLiteral("http://api.example.org") << true;
        QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1") << true;
    }
    // Before init, constructing OVRequest itself throws SessionError. For a configured address
    // that is insecure or not http, the test accepts either a SessionError or a client URL
    // different from the address plus /http.
    void refusesUnconfiguredOrInsecureEndpoint()
    {
        QFETCH(QString, url);
        QFETCH(bool, configured);
        if (!configured) {
            testsupport::installServiceCore(f.secrets);
            QVERIFY_THROWS_EXCEPTION(SessionError, OVRequest());
            return;
        }
        // The settings may refuse the address themselves; either way no request goes there.
        Settings::instance().setApiBaseUrl(QUrl(url));
        try {
            const OVRequest request;
            QCOMPARE_NE(request.client().url(), QUrl(url + QStringLiteral("/http")));
        } catch (const SessionError &) {
        }
    }

    // Joining the base URL: a trailing slash is not doubled. Plain http is accepted for localhost,
    // unlike the remote host refused in the test above.
    void endpointPaths()
    {
        Settings::instance().setApiBaseUrl(QUrl(QStringLiteral("https://api.example.org/")));
        QCOMPARE(OVRequest().client().url(), QUrl(QStringLiteral("https://api.example.org/http")));
        Settings::instance().setApiBaseUrl(QUrl(QStringLiteral("http://localhost:8080")));
        QCOMPARE(OVRequest().client().url(), QUrl(QStringLiteral("http://localhost:8080/http")));
    }

    void unpacksReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null data with code")
            << QByteArray(R"({"data":null,"error_code":"X"})") << QStringLiteral("{data: null, error_code: X, message: null, requestId: null}");
        QTest::newRow("data and code")
            << QByteArray(R"({"data":{"a":1},"error_code":"EMAIL_TAKEN","error_message":"m","requestId":"q","x":5})")
            << QStringLiteral(R"({data: {"a":1}, error_code: EMAIL_TAKEN, message: m, requestId: q})");
        QTest::newRow("empty object") << QByteArray("{}") << QStringLiteral("{data: null, error_code: null, message: null, requestId: null}");
        QTest::newRow("data false") << QByteArray(R"({"data":false})") << QStringLiteral("{data: false, error_code: null, message: null, requestId: null}");
    }
    // The expected text is OVResponse::toString. Only data, error_code, error_message (printed as
    // message) and requestId are kept. Absent fields print as null and unknown keys such as x are
    // dropped. A data of false stays false instead of becoming null.
    void unpacksReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        f.service->setHandler([body](const ReceivedRequest &) { return rawReply(200, body); });
        const OVResponse response = runTask(postWithoutAuth(QStringLiteral("word.lookup")));
        QCOMPARE(response.toString(), expected);
        // message() must return the stored m_message field unchanged.
        QCOMPARE(response.message(), response.m_message);
    }

    void malformedRepliesAreNotOVException_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("httpFailure");
        QTest::newRow("500 with data") << 500 << QByteArray(R"({"data":1})") << true;
        QTest::newRow("404") << 404 << QByteArray("{}") << true;
        QTest::newRow("204 empty") << 204 << QByteArray() << true;
        QTest::newRow("302") << 302 << QByteArray("{}") << true;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << true;
        QTest::newRow("array body") << 200 << QByteArray("[1]") << false;
        QTest::newRow("text body") << 200 << QByteArray(R"("TOKEN_INVALID")") << false;
        QTest::newRow("numeric error_code") << 200 << QByteArray(R"({"error_code":5})") << false;
        QTest::newRow("object error_message") << 200 << QByteArray(R"({"error_code":"X","error_message":{}})") << false;
        QTest::newRow("numeric requestId") << 200 << QByteArray(R"({"data":1,"requestId":7})") << false;
    }
    // Non-2xx statuses and non-JSON bodies become HttpClientError carrying the status. JSON that
    // parses but has the wrong shape, meaning not an object or fields of the wrong type, becomes
    // JsonFormatError. Neither may be an OVException, whether or not a token is sent.
    void malformedRepliesAreNotOVException()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, httpFailure);
        f.seedSession();
        f.service->setHandler([=](const ReceivedRequest &) { return rawReply(status, body); });
        for (bool withToken : {false, true}) {
            const auto failure = failureOf(withToken ? post(QStringLiteral("word.details"))
                                                     : postWithoutAuth(QStringLiteral("word.details")));
            std::optional<HttpClientError> http;
            std::optional<JsonFormatError> format;
            std::optional<OVException> ov;
            QVERIFY(failure);
            QVERIFY(!as(failure, ov));
            if (httpFailure) {
                QVERIFY(as(failure, http));
                // For the not-JSON row the HttpClientError reports 200, the status the reply
                // really had.
                QCOMPARE(http->status(), status == 200 ? 200 : status);
            } else {
                QVERIFY(as(failure, format));
            }
        }
    }

    // The first word.details reply carries TOKEN_INVALID. The request then calls auth.refreshToken
    // once and repeats the action with the same params. The first send uses the seeded token acc-0
    // and the repeat uses acc-1 from the refresh reply.
    void tokenInvalidRefreshesAndRepeats()
    {
        f.seedSession(2);
        int calls = 0;
        f.service->on(QStringLiteral("word.details"), [&](const ReceivedRequest &) {
            // Data beside the code does not make it a success.
            if (++calls == 1)
                return CannedReply::json(json::object{{"error_code", "TOKEN_INVALID"}, {"data", {{"w", "stale"}}}});
            return CannedReply::data(json::object{{"w", "fresh"}});
        });
        f.service->on(QStringLiteral("auth.refreshToken"),
                      [](const ReceivedRequest &) { return CannedReply::data(tokenData("acc-1", "ref-1")); });
        const OVResponse response = runTask(post(QStringLiteral("word.details"), {{"deEntryId", "e1"}}));
        QCOMPARE(text(response.data->at("w")), QStringLiteral("fresh"));
        QCOMPARE(f.service->count(QStringLiteral("auth.refreshToken")), 1);
        const auto sent = f.service->receivedFor(QStringLiteral("word.details"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).header("authorization"), QByteArray("Bearer acc-0"));
        QCOMPARE(sent.at(1).header("authorization"), QByteArray("Bearer acc-1"));
        QCOMPARE(text(sent.at(1).params().at("deEntryId")), QStringLiteral("e1"));
    }

    // Every reply is TOKEN_INVALID here. Refreshes stop at OVRequest::maxTokenRefreshes, and the
    // action goes out once more than that: the first try plus one per refresh. With a limit of 2,
    // word.details would be sent 3 times. The last TOKEN_INVALID reaches the caller as an
    // OVException.
    void tokenInvalidRepeatIsBounded()
    {
        f.seedSession(2);
        int issued = 0;
        f.service->on(QStringLiteral("word.details"),
                      [](const ReceivedRequest &) { return CannedReply::error(QStringLiteral("TOKEN_INVALID"), QStringLiteral("bad")); });
        f.service->on(QStringLiteral("auth.refreshToken"), [&](const ReceivedRequest &) {
            return CannedReply::data(tokenData(QStringLiteral("acc-%1").arg(++issued), QStringLiteral("ref")));
        });
        std::optional<OVException> e;
        QVERIFY(as(failureOf(post(QStringLiteral("word.details"))), e));
        QCOMPARE(e->errorCode(), QStringLiteral("TOKEN_INVALID"));
        QCOMPARE(f.service->count(QStringLiteral("auth.refreshToken")), OVRequest::maxTokenRefreshes);
        QCOMPARE(f.service->count(QStringLiteral("word.details")), OVRequest::maxTokenRefreshes + 1);
    }

    // Without auth there is no token to refresh. TOKEN_INVALID comes back as an ordinary errorCode
    // in the response instead of being thrown.
    void tokenInvalidWithoutAuthIsAnOrdinaryCode()
    {
        f.service->setHandler([](const ReceivedRequest &) { return CannedReply::error(QStringLiteral("TOKEN_INVALID")); });
        const OVResponse response = runTask(postWithoutAuth(QStringLiteral("auth.checkEmail")));
        QCOMPARE(response.errorCode, std::optional(QStringLiteral("TOKEN_INVALID")));
        QCOMPARE(f.service->count(QStringLiteral("auth.refreshToken")), 0);
    }

    void exceptionText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with message") << QStringLiteral("NOT_LOGIN") << std::optional(QStringLiteral("未登录CLoudBase"))
                                      << QStringLiteral("CloudBaseError [NOT_LOGIN]: 未登录CLoudBase");
        QTest::newRow("absent message") << QStringLiteral("NOT_LOGIN") << std::optional<QString>()
                                        << QStringLiteral("CloudBaseError [NOT_LOGIN]: null");
    }
    // toString and what() give the same text. An absent message is printed as null.
    void exceptionText()
    {
        QFETCH(QString, code);
        QFETCH(std::optional<QString>, message);
        QFETCH(QString, expected);
        const OVException e(code, message);
        QCOMPARE(e.toString(), expected);
        QCOMPARE(QString::fromUtf8(e.what()), expected);
    }

    // Trace id.

    void traceFromReplyIsSentAndStored()
    {
        // The first call has no trace to send. The OV-Trace reply header is stored under OV_trace
        // and sent on the next request. Header names match without regard to case: OV-Trace comes
        // in and ov-trace goes out.
        f.service->setHandler([](const ReceivedRequest &) { return CannedReply::data(1).withHeader("OV-Trace", "t-1"); });
        runTask(postWithoutAuth(QStringLiteral("a.first")));
        QVERIFY(!f.service->received().at(0).hasHeader("ov-trace"));
        QCOMPARE(text(f.stored().at("OV_trace")), QStringLiteral("t-1"));
        // Taking writeCount before the second call lets the test show that an unchanged id is not
        // written again.
        const int writes = f.secrets->writeCount;
        runTask(postWithoutAuth(QStringLiteral("a.second")));
        QCOMPARE(f.service->received().at(1).header("ov-trace"), QByteArray("t-1"));
        // The same id again writes nothing.
        QCOMPARE(f.secrets->writeCount, writes);
    }

    void storedTraceIsSentAfterRestart()
    {
        // A trace seeded into the store, as if left by an earlier run, is read and sent on the
        // first call of this one.
        f.seed({{"OV_trace", "t-old"}});
        runTask(postWithoutAuth(QStringLiteral("a.first")));
        QCOMPARE(f.service->received().at(0).header("ov-trace"), QByteArray("t-old"));
    }

    void emptyTraceIsHeldAndNotReadAgain()
    {
        // The HTTP client drops reply headers with an empty value, so the empty id is handed to
        // the trace directly.
        HttpReply reply;
        reply.headers.append({QByteArray("OV-TRACE"), QByteArray("")});
        runTask(OVCore::instance().trace()->updateTrace(reply));
        // The empty id is stored as an empty text and held as an engaged optional, which is
        // distinct from having no id at all.
        QCOMPARE(text(f.stored().at("OV_trace")), QString());
        QCOMPARE(OVCore::instance().trace()->traceId(), std::optional(QString()));
        // A value that appears in the store now is not picked up while the empty id is held.
        OVStore other;
        runTask(other.init());
        runTask(other.set(QStringLiteral("OV_trace"), "t-elsewhere"));
        runTask(postWithoutAuth(QStringLiteral("a.second")));
        // The held empty id takes priority over the value the other OVStore wrote, and an empty id
        // sends no header.
        QVERIFY(!f.service->received().at(0).hasHeader("ov-trace"));
    }

    // An unreadable stored id is as none; a store that cannot keep the new one keeps it in memory.
    void traceStoreFailuresLeaveTheCallAlone_data()
    {
        QTest::addColumn<bool>("readSide");
        QTest::newRow("stored id not a text") << true;
        QTest::newRow("storing the new id fails") << false;
    }
    // Both rows end the same way: two calls are sent, the first without ov-trace and the second
    // with t-2 taken from the first reply.
    void traceStoreFailuresLeaveTheCallAlone()
    {
        QFETCH(bool, readSide);
        if (readSide)
            f.seed({{"OV_trace", 12}});
        else
            f.secrets->failWrites = true;
        f.service->setHandler([](const ReceivedRequest &) { return CannedReply::data(1).withHeader("ov-trace", "t-2"); });
        runTask(postWithoutAuth(QStringLiteral("a.first")));
        runTask(postWithoutAuth(QStringLiteral("a.second")));
        QCOMPARE(f.service->received().size(), 2);
        QVERIFY(!f.service->received().at(0).hasHeader("ov-trace"));
        QCOMPARE(f.service->received().at(1).header("ov-trace"), QByteArray("t-2"));
    }
};

// Runs the slots with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TstOVRequest)
#include "tst_ov_request.moc"
