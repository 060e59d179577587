// Session tokens, the single-flight refresh, the forced sign-out and the login providers.
#include "support/service_fixture.h"
#include "support/doubles/recording_feedback.h"
#include "support/doubles/settable_time_source.h"

#include "i18n/s.h"
#include "services/auth/auth_cache.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_exception.h"
#include "services/network/ov_request.h"
#include "services/network/service_errors.h"
#include "services/ov_service.h"
#include "util/json_format_error.h"

#include <QStandardPaths>
#include <limits>
#include <QtTest>

using namespace testsupport;
namespace json = boost::json;

namespace {

// Sends `action` with empty parameters through a new OVRequest. Tests that call it go through the
// same session handling as a service call, such as a token refresh or a forced sign-out.
QCoro::Task<OVResponse> post(QString action)
{
    OVRequest request;
    co_return co_await request.post(std::move(action), {});
}

// Serves as the forced-logout callback's return value. It finishes at once, so the callback only
// counts how often it is called.
QCoro::Task<void> nothing()
{
    co_return;
}

// init pins the clock to this instant. Every seeded expiry is an offset from it, so seedLive's
// default 3600000 puts the access expiry one hour later.
const QDateTime fixedNow = QDateTime::fromMSecsSinceEpoch(1700000000000);

// Builds a sign-in reply from tokenData with an added "uuid" field, the shape the anonymous
// sign-in handlers return.
CannedReply anonymousReply(const char *uuid, const QString &access, const QString &refresh)
{
    auto data = tokenData(access, refresh);
    data["uuid"] = uuid;
    return CannedReply::data(data);
}

} // namespace

// Drives OVAuth and OVRequest against the fixture's fake service and protected store, with the
// clock pinned to fixedNow.
class TstOVSession : public QObject
{
    Q_OBJECT
    ServiceFixture f;
    // Counts calls of the forced-logout callback installed in init. It is reset before each test.
    int m_forced = 0;
    // Records the user-facing messages. initTestCase hands it to the fixture once, and init clears
    // it.
    testsupport::RecordingFeedback m_feedback;

    // A login service that holds the given user record, attached until the next test.
    std::unique_ptr<OVAuth> m_holding;

    // Returns the auth instance the core holds now, which holdUserRecord may have replaced.
    OVAuth &auth() { return *OVCore::instance().auth(); }
    // Installs a login service whose user-record lookup always yields `record`. The lambda
    // captures a copy, and m_holding owns the instance, so the raw pointer handed to the core
    // stays valid until a later call replaces it.
    void holdUserRecord(HeldUserRecord record)
    {
        m_holding = std::make_unique<OVAuth>([record] { return std::optional(record); });
        OVCore::instance().setAuthInstance(m_holding.get());
    }
    // Returns the protected store object as it was last written by the fixture's double.
    json::object stored() { return f.stored(); }

    // Seeds a session of `loginType` with access token "acc-0" expiring `accessOffset` ms after
    // fixedNow. A negative or zero offset makes the next call refresh. A null `anonymousId` seeds
    // no anonymous id. The refresh token the tests expect from this seed is "ref-0".
    void seedLive(int loginType, qint64 accessOffset = 3600000, const char *anonymousId = "anon-1")
    {
        f.seedSession(loginType, QStringLiteral("acc-0"), fixedNow.toMSecsSinceEpoch() + accessOffset, anonymousId);
    }

    // Replaces the auth.refreshToken handler. The lambda captures the reply by value, so every
    // refresh from now on gets the same reply.
    void serveRefresh(CannedReply reply)
    {
        f.service->on(QStringLiteral("auth.refreshToken"), [reply](const ReceivedRequest &) { return reply; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Makes QStandardPaths use its test locations, so no run writes into the user's real
        // directories.
        QStandardPaths::setTestModeEnabled(true);
        f.feedback = &m_feedback;
    }
    // Each test starts with no forced sign-outs and no messages. It also starts with a fresh
    // fixture, the pinned clock, and default handlers: anonymous sign-in returns
    // "anon-1"/"acc-anon"/"ref-anon", and refresh returns "acc-new"/"ref-new". Individual tests
    // override these handlers.
    void init()
    {
        m_forced = 0;
        m_feedback.clear();
        f.setUp({{QStringLiteral("timeout"), 10000},
                 {QStringLiteral("onForcedLogout"), std::function<QCoro::Task<void>()>([this] {
                      ++m_forced;
                      return nothing();
                  })}});
        testsupport::setClock(fixedNow);
        f.service->on(QStringLiteral("auth.signInAnonymously"), [](const ReceivedRequest &) {
            return anonymousReply("anon-1", QStringLiteral("acc-anon"), QStringLiteral("ref-anon"));
        });
        serveRefresh(CannedReply::data(tokenData(QStringLiteral("acc-new"), QStringLiteral("ref-new"))));
    }
    void cleanup() { f.tearDown(); }

    // The boundary rows show that an access token whose expiry equals the clock is already treated
    // as expired. Only an expiry strictly after now is used as it is.
    void accessTokenExpiry_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("expiry later than now") << qint64(1) << false;
        QTest::newRow("expiry equal to now") << qint64(0) << true;
        QTest::newRow("expiry before now") << qint64(-1) << true;
    }
    void accessTokenExpiry()
    {
        QFETCH(qint64, offset);
        QFETCH(bool, refreshes);
        // Login type 2 is an e-mail session, with the access expiry at fixedNow plus the row's
        // offset.
        seedLive(2, offset);
        runTask(post(QStringLiteral("word.details")));
        QCOMPARE(f.service->count(QStringLiteral("auth.refreshToken")), refreshes ? 1 : 0);
        // With a refresh, the lookup carries the refreshed token. Without one, it carries the
        // seeded "acc-0".
        QCOMPARE(f.service->receivedFor(QStringLiteral("word.details")).first().header("authorization"),
                 refreshes ? QByteArray("Bearer acc-new") : QByteArray("Bearer acc-0"));
        if (refreshes) {
            // The refreshed expiries are fixedNow plus the lifetimes of the default refresh reply:
            // 3600000 ms for access and 86400000 ms for refresh.
            QCOMPARE(stored().at("ov_access_token_expire").as_int64(), fixedNow.toMSecsSinceEpoch() + 3600000);
            QCOMPARE(stored().at("ov_refresh_token_expire").as_int64(), fixedNow.toMSecsSinceEpoch() + 86400000);
        }
    }

    // An anonymous session (type 3) always sends anonymousId with its refresh, even when none is
    // stored. E-mail (2) and WeChat (1) sessions send only refreshToken.
    void refreshParameters_data()
    {
        QTest::addColumn<int>("loginType");
        QTest::addColumn<bool>("hasAnonymousId");
        QTest::addColumn<QStringList>("keys");
        const QStringList both{QStringLiteral("refreshToken"), QStringLiteral("anonymousId")};
        QTest::newRow("anonymous") << 3 << true << both;
        QTest::newRow("anonymous without stored id") << 3 << false << both;
        QTest::newRow("e-mail") << 2 << true << QStringList{QStringLiteral("refreshToken")};
        QTest::newRow("WeChat") << 1 << true << QStringList{QStringLiteral("refreshToken")};
    }
    void refreshParameters()
    {
        QFETCH(int, loginType);
        QFETCH(bool, hasAnonymousId);
        QFETCH(QStringList, keys);
        // An offset of -1 forces the refresh. A null id leaves ov_anonymous_uuid out of the seed.
        seedLive(loginType, -1, hasAnonymousId ? "anon-1" : nullptr);
        runTask(post(QStringLiteral("word.details")));
        const auto params = f.service->receivedFor(QStringLiteral("auth.refreshToken")).first().params();
        QCOMPARE(keysOf(params), keys);
        QCOMPARE(text(params.at("refreshToken")), QStringLiteral("ref-0"));
        // With no stored id, anonymousId is still present but is JSON null.
        if (loginType == 3)
            QCOMPARE(params.at("anonymousId"), hasAnonymousId ? json::value("anon-1") : json::value(nullptr));
    }

    // The refresh reply has only the access fields. The stored refresh token and its expiry must
    // then stay exactly as seeded rather than be cleared.
    void refreshWithOnlyAccessTokenKeepsRefreshToken()
    {
        seedLive(2, -1);
        const auto before = stored();
        serveRefresh(CannedReply::data(json::object{{"access_token", "acc-new"}, {"access_token_expires_in", 10}}));
        runTask(post(QStringLiteral("word.details")));
        QCOMPARE(text(stored().at("ov_access_token")), QStringLiteral("acc-new"));
        QCOMPARE(stored().at("ov_refresh_token"), before.at("ov_refresh_token"));
        QCOMPARE(stored().at("ov_refresh_token_expire"), before.at("ov_refresh_token_expire"));
    }

    // A reply with no "data" field fails the call with SessionError. It is not treated as a
    // rejected session: no forced sign-out, no anonymous sign-in, and the original request is
    // never sent.
    void refreshWithoutDataIsNoForcedSignOut()
    {
        seedLive(2, -1);
        serveRefresh(CannedReply::json(json::object{{"requestId", "r"}}));
        std::optional<SessionError> e;
        QVERIFY(as(failureOf(post(QStringLiteral("word.details"))), e));
        QCOMPARE(m_forced, 0);
        QCOMPARE(f.service->count(QStringLiteral("auth.signInAnonymously")), 0);
        QCOMPARE(f.service->count(QStringLiteral("word.details")), 0);
    }

    // Each body has "data" in the wrong shape. Each one fails the call with JsonFormatError and
    // leaves the session as seeded, with refresh token "ref-0" and login type 2.
    void malformedRefreshKeepsTheSession_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("data not an object") << QByteArray(R"({"data":"x"})");
        QTest::newRow("token not a text") << QByteArray(R"({"data":{"access_token":5,"access_token_expires_in":1}})");
        QTest::newRow("lifetime missing") << QByteArray(R"({"data":{"access_token":"a"}})");
        QTest::newRow("lifetime not an integer") << QByteArray(R"({"data":{"access_token":"a","access_token_expires_in":"1"}})");
    }
    void malformedRefreshKeepsTheSession()
    {
        QFETCH(QByteArray, body);
        seedLive(2, -1);
        CannedReply reply;
        reply.body = body;
        serveRefresh(reply);
        std::optional<JsonFormatError> e;
        QVERIFY(as(failureOf(post(QStringLiteral("word.details"))), e));
        QCOMPARE(m_forced, 0);
        QCOMPARE(f.service->count(QStringLiteral("auth.signInAnonymously")), 0);
        QCOMPARE(text(stored().at("ov_refresh_token")), QStringLiteral("ref-0"));
        QCOMPARE(stored().at("ov_login_type").as_int64(), 2);
    }

    // All 50 calls are created before any is run, so each finds the same expired access token. The
    // single refresh count shows that they wait on one shared refresh. Every lookup is then sent
    // with its result.
    void concurrentRequestsShareOneRefresh()
    {
        seedLive(3, -1);
        std::vector<QCoro::Task<OVResponse>> calls;
        for (int i = 0; i < 50; ++i)
            calls.push_back(post(QStringLiteral("word.lookup")));
        for (auto &call : calls)
            runTask(std::move(call));
        QCOMPARE(f.service->count(QStringLiteral("auth.refreshToken")), 1);
        const auto sent = f.service->receivedFor(QStringLiteral("word.lookup"));
        QCOMPARE(sent.size(), 50);
        for (const auto &r : sent)
            QCOMPARE(r.header("authorization"), QByteArray("Bearer acc-new"));
    }

    // A rejected refresh with 20 waiters makes every waiter fail with the same error. It also
    // triggers exactly one forced sign-out: one refresh, one anonymous sign-in and one callback
    // call. None of the lookups is sent.
    void failedRefreshSignsOutOnceForAllWaiters()
    {
        seedLive(3, -1);
        serveRefresh(CannedReply::error(QStringLiteral("REFRESH_REJECTED"), QStringLiteral("gone")));
        std::vector<QCoro::Task<OVResponse>> calls;
        for (int i = 0; i < 20; ++i)
            calls.push_back(post(QStringLiteral("word.lookup")));
        for (auto &call : calls) {
            std::optional<OVException> e;
            QVERIFY(as(failureOf(std::move(call)), e));
            // OVException::toString joins the error code and message in this form.
            QCOMPARE(e->toString(), QStringLiteral("CloudBaseError [REFRESH_REJECTED]: gone"));
        }
        QCOMPARE(f.service->count(QStringLiteral("auth.refreshToken")), 1);
        QCOMPARE(f.service->count(QStringLiteral("auth.signInAnonymously")), 1);
        QCOMPARE(m_forced, 1);
        QCOMPARE(f.service->count(QStringLiteral("word.lookup")), 0);
        // The forced anonymous sign-in passes on the anonymous id of the session it replaces. The
        // new session from the default handler is stored with login type 3.
        const auto anon = f.service->receivedFor(QStringLiteral("auth.signInAnonymously")).first().params();
        QCOMPARE(text(anon.at("anonymousId")), QStringLiteral("anon-1"));
        const auto s = stored();
        QCOMPARE(text(s.at("ov_refresh_token")), QStringLiteral("ref-anon"));
        QCOMPARE(text(s.at("ov_access_token")), QStringLiteral("acc-anon"));
        QCOMPARE(text(s.at("ov_anonymous_uuid")), QStringLiteral("anon-1"));
        QCOMPARE(s.at("ov_login_type").as_int64(), 3);
        // The next call goes out with the new anonymous session.
        runTask(post(QStringLiteral("word.lookup")));
        QCOMPARE(f.service->receivedFor(QStringLiteral("word.lookup")).first().header("authorization"),
                 QByteArray("Bearer acc-anon"));
    }

    // The store holds only an anonymous id and no refresh token. The call fails with NOT_LOGIN
    // without any refresh attempt, runs the forced-logout callback once and leaves the default
    // anonymous session stored.
    void noRefreshTokenIsNotLogin()
    {
        f.seed({{"ov_anonymous_uuid", "anon-1"}});
        std::optional<OVException> e;
        QVERIFY(as(failureOf(post(QStringLiteral("word.lookup"))), e));
        QCOMPARE(e->errorCode(), QStringLiteral("NOT_LOGIN"));
        // The message is a fixed text of the code, compared character for character.
        QCOMPARE(e->message(), std::optional(QStringLiteral("未登录CLoudBase")));
        QCOMPARE(f.service->count(QStringLiteral("auth.refreshToken")), 0);
        QCOMPARE(m_forced, 1);
        QCOMPARE(text(stored().at("ov_refresh_token")), QStringLiteral("ref-anon"));
    }

    // If the anonymous sign-in that follows a rejected refresh fails, its error (SERVICE_DOWN)
    // replaces the refresh error. The forced-logout callback is not called, and only
    // ov_anonymous_uuid is left in the store.
    void failedForcedSignOutReplacesTheFailure()
    {
        seedLive(2, -1);
        serveRefresh(CannedReply::error(QStringLiteral("REFRESH_REJECTED")));
        f.service->on(QStringLiteral("auth.signInAnonymously"),
                      [](const ReceivedRequest &) { return CannedReply::error(QStringLiteral("SERVICE_DOWN")); });
        std::optional<OVException> e;
        QVERIFY(as(failureOf(post(QStringLiteral("word.lookup"))), e));
        QCOMPARE(e->errorCode(), QStringLiteral("SERVICE_DOWN"));
        QCOMPARE(m_forced, 0);
        QCOMPARE(keysOf(stored()), QStringList{QStringLiteral("ov_anonymous_uuid")});
    }

    // live requires a non-empty refresh token whose expiry is strictly after now. expired holds
    // only for an expiry strictly before now, so a token expiring exactly now is neither. An empty
    // token or an empty store is neither.
    void authState_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QString>("anonymousId"); // null: stored as JSON null
        QTest::newRow("live") << "ref" << qint64(1) << true << false << "anon-1";
        QTest::newRow("live without anonymous id") << "ref" << qint64(1) << true << false << QString();
        QTest::newRow("expiry equal to now") << "ref" << qint64(0) << false << false << "anon-1";
        QTest::newRow("expired") << "ref" << qint64(-1) << false << true << "anon-1";
        QTest::newRow("empty token") << "" << qint64(-1) << false << false << "anon-1";
        QTest::newRow("nothing stored") << QString() << qint64(0) << false << false << "anon-1";
    }
    void authState()
    {
        QFETCH(QString, token);
        QFETCH(qint64, offset);
        QFETCH(bool, live);
        QFETCH(bool, expired);
        QFETCH(QString, anonymousId);
        // A null QString in the row stands for a stored JSON null rather than a missing key.
        const json::value anonymous = anonymousId.isNull() ? json::value(nullptr) : json::value(anonymousId.toStdString());
        // A null token seeds nothing at all; an empty one seeds an empty text.
        if (!token.isNull())
            f.seed({{"ov_refresh_token", token.toStdString()},
                    {"ov_refresh_token_expire", fixedNow.toMSecsSinceEpoch() + offset},
                    {"ov_login_type", 2},
                    {"ov_anonymous_uuid", anonymous}});
        // Takes a snapshot of the raw secret values, so a sign-out without a live session can be
        // shown to change nothing.
        const auto before = f.secrets->values;
        const auto state = runTask(auth().getAuthState());
        QCOMPARE(state.has_value(), live);
        if (live) {
            // Login type 2 is read back as OVAuthType::EMAILPASS.
            QCOMPARE(state->authType, std::optional(OVAuthType::EMAILPASS));
            QCOMPARE(state->refreshToken, token);
        }
        QCOMPARE(runTask(auth().hasExpiredAuthState()), expired);
        // Sign-out clears only a live session and keeps the anonymous id.
        runTask(auth().signOut());
        if (live)
            QCOMPARE(stored(), (json::object{{"ov_anonymous_uuid", anonymous}}));
        else
            QCOMPARE(f.secrets->values, before);
    }

    // Indexes 0 to 3 map to the four named types. Index 7 matches none, so getLoginType yields no
    // value.
    void loginType_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "OVAuthType.EMPTY";
        QTest::newRow("1") << 1 << "OVAuthType.WX";
        QTest::newRow("2") << 2 << "OVAuthType.EMAILPASS";
        QTest::newRow("3") << 3 << "OVAuthType.ANONYMOUS";
        QTest::newRow("7: unreadable, so absent") << 7 << QString();
    }
    void loginType()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        // The access expiry lies one ms in the future, so nothing is refreshed.
        seedLive(index, 1);
        if (name.isNull()) {
            // An unreadable login type is absent, while the other session values are still read.
            QCOMPARE(runTask(auth().cache().getLoginType()), std::nullopt);
            // The session itself stays readable.
            QCOMPARE(runTask(auth().getAuthState())->refreshToken, QStringLiteral("ref-0"));
        } else {
            // toString gives the qualified enumerator name that the row expects.
            QCOMPARE(toString(*runTask(auth().cache().getLoginType())), name);
        }
    }

    // A stored value of another type cannot be read, so it counts as absent: the session goes on
    // with what can be read. An unreadable access token or expiry is refreshed; without a readable
    // refresh token the session ends and a new anonymous one takes its place.
    void storedValueOfAnotherType_data()
    {
        // Only an unreadable refresh token stops the first call, because it ends the session. The
        // other rows refresh or go on with what can be read.
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("accessOffset");
        QTest::addColumn<bool>("firstCallSent");
        QTest::newRow("access token a number") << "ov_access_token" << qint64(3600000) << true;
        QTest::newRow("access expiry a text") << "ov_access_token_expire" << qint64(3600000) << true;
        QTest::newRow("refresh token a number") << "ov_refresh_token" << qint64(-1) << false;
        QTest::newRow("refresh expiry a text") << "ov_refresh_token_expire" << qint64(-1) << true;
        QTest::newRow("anonymous id a number") << "ov_anonymous_uuid" << qint64(-1) << true;
    }
    void storedValueOfAnotherType()
    {
        QFETCH(QString, key);
        QFETCH(qint64, accessOffset);
        QFETCH(bool, firstCallSent);
        seedLive(3, accessOffset);
        json::object seeded = stored();
        // Keys ending in "_expire" get the text "soon", and the others get the integer 5, so each
        // value has the wrong type for its key.
        seeded[key.toStdString()] = key.endsWith(u"_expire") ? json::value("soon") : json::value(5);
        f.seed(seeded);
        // failureOf yields a null exception_ptr when the call succeeds, which is what
        // firstCallSent expects.
        const std::exception_ptr failure = failureOf(post(QStringLiteral("word.details")));
        QCOMPARE(!failure, firstCallSent);
        QCOMPARE(f.service->count(QStringLiteral("word.details")), firstCallSent ? 1 : 0);
        // The replacement anonymous sign-in happens only in the row where the first call failed.
        QCOMPARE(f.service->count(QStringLiteral("auth.signInAnonymously")), firstCallSent ? 0 : 1);
        // Nothing unreadable went to the service, and the session values have been replaced.
        for (const ReceivedRequest &r : f.service->receivedFor(QStringLiteral("auth.refreshToken")))
            QVERIFY(!r.params().contains("anonymousId") || !r.params().at("anonymousId").is_number());
        // For the other keys, whatever is stored now is absent, null or of the right type, so the
        // wrong value did not survive the call.
        if (key != u"ov_anonymous_uuid") {
            const json::value *now = stored().if_contains(key.toStdString());
            QVERIFY(!now || now->is_null() || (key.endsWith(u"_expire") ? now->is_int64() : now->is_string()));
        }
        // The second call succeeds in every row, so the lookup count rises by one.
        runTask(post(QStringLiteral("word.details")));
        QCOMPARE(f.service->count(QStringLiteral("word.details")), firstCallSent ? 2 : 1);
    }

    // With an empty store, anonymous sign-in sends only anonymousId, as null, without an
    // authorization header. It stores the returned uuid, login type 3, the access token, and an
    // expiry of fixedNow plus 3600000 ms.
    void anonymousSignInOnFreshInstallation()
    {
        f.service->on(QStringLiteral("auth.signInAnonymously"), [](const ReceivedRequest &) {
            return anonymousReply("anon-new", QStringLiteral("acc-a"), QStringLiteral("ref-a"));
        });
        const OVAuthState state = runTask(auth().signInAnonymously());
        QCOMPARE(state.authType, std::optional(OVAuthType::ANONYMOUS));
        QCOMPARE(state.refreshToken, QStringLiteral("ref-a"));
        const auto params = f.service->receivedFor(QStringLiteral("auth.signInAnonymously")).first().params();
        QCOMPARE(params, (json::object{{"anonymousId", nullptr}}));
        // The first request received is the sign-in itself, since nothing ran before it.
        QVERIFY(!f.service->received().first().hasHeader("authorization"));
        const auto s = stored();
        QCOMPARE(text(s.at("ov_anonymous_uuid")), QStringLiteral("anon-new"));
        QCOMPARE(s.at("ov_login_type").as_int64(), 3);
        QCOMPARE(text(s.at("ov_access_token")), QStringLiteral("acc-a"));
        QCOMPARE(s.at("ov_access_token_expire").as_int64(), fixedNow.toMSecsSinceEpoch() + 3600000);
    }

    // The sign-in reply carries no access token. JSON null is then stored, and the next call
    // refreshes before it is sent.
    void anonymousSignInWithoutAccessTokenRefreshesNext()
    {
        f.service->on(QStringLiteral("auth.signInAnonymously"), [](const ReceivedRequest &) {
            return CannedReply::data(json::object{{"uuid", "anon-1"}, {"refresh_token", "ref-a"}, {"refresh_token_expires_in", 1000}});
        });
        runTask(auth().signInAnonymously());
        QVERIFY(stored().at("ov_access_token").is_null());
        runTask(post(QStringLiteral("word.lookup")));
        QCOMPARE(f.service->count(QStringLiteral("auth.refreshToken")), 1);
    }

    // An error_code in the reply wins even when data is also present. Missing or non-object data,
    // no refresh token or a null uuid give AUTH_FAILED. A uuid that is not text, or a fractional
    // lifetime, gives JsonFormatError; these rows are marked "format".
    void anonymousSignInFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("error code first") << QByteArray(R"({"error_code":"BANNED","error_message":"no","data":{"uuid":"u","refresh_token":"r"}})") << "OV:BANNED";
        QTest::newRow("no data") << QByteArray(R"({})") << "OV:AUTH_FAILED";
        QTest::newRow("data not an object") << QByteArray(R"({"data":[1]})") << "OV:AUTH_FAILED";
        QTest::newRow("no refresh token") << QByteArray(R"({"data":{"uuid":"u"}})") << "OV:AUTH_FAILED";
        QTest::newRow("null uuid") << QByteArray(R"({"data":{"uuid":null,"refresh_token":"r"}})") << "OV:AUTH_FAILED";
        QTest::newRow("uuid not a text") << QByteArray(R"({"data":{"uuid":3,"refresh_token":"r","refresh_token_expires_in":1}})") << "format";
        QTest::newRow("lifetime not an integer") << QByteArray(R"({"data":{"uuid":"u","refresh_token":"r","refresh_token_expires_in":1.5}})") << "format";
    }
    void anonymousSignInFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // Seeds an e-mail session, so that a refused reply can be shown to leave it untouched.
        seedLive(2);
        const auto before = stored();
        f.service->on(QStringLiteral("auth.signInAnonymously"), [body](const ReceivedRequest &) {
            CannedReply r;
            r.body = body;
            return r;
        });
        const auto failure = failureOf(auth().signInAnonymously());
        std::optional<OVException> ov;
        std::optional<JsonFormatError> format;
        if (expected == QLatin1String("format")) {
            QVERIFY(as(failure, format));
        } else {
            QVERIFY(as(failure, ov));
            QCOMPARE(QStringLiteral("OV:") + ov->errorCode(), expected);
            // Only AUTH_FAILED carries this fixed message; a code from the reply keeps its own
            // message.
            if (ov->errorCode() == QLatin1String("AUTH_FAILED"))
                QCOMPARE(ov->message(), std::optional(QStringLiteral("匿名登录失败")));
        }
        // Nothing of a refused reply is stored.
        QCOMPARE(stored(), before);
    }

    // A lifetime is added to the clock: one beyond any sensible value must not run past the
    // integer range, and a negative one has expired already.
    void lifetimesAreHeldToABound_data()
    {
        // Without a bound, adding qint64 max to the clock would overflow. It is held to
        // OVAuthTokenService::maxLifetimeMs. A negative lifetime counts as 0, so the expiry equals
        // fixedNow.
        QTest::addColumn<qint64>("lifetime");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("largest integer") << std::numeric_limits<qint64>::max() << OVAuthTokenService::maxLifetimeMs;
        QTest::newRow("negative") << qint64(-5000) << qint64(0);
        QTest::newRow("ordinary") << qint64(3600000) << qint64(3600000);
    }
    void lifetimesAreHeldToABound()
    {
        QFETCH(qint64, lifetime);
        QFETCH(qint64, expected);
        seedLive(2, -1);
        // The same lifetime is given for access and refresh, so both expiries must match the
        // expected value.
        serveRefresh(CannedReply::data(tokenData(QStringLiteral("acc-new"), QStringLiteral("ref-new"), lifetime, lifetime)));
        runTask(post(QStringLiteral("word.details")));
        QCOMPARE(stored().at("ov_access_token_expire").as_int64(), fixedNow.toMSecsSinceEpoch() + expected);
        QCOMPARE(stored().at("ov_refresh_token_expire").as_int64(), fixedNow.toMSecsSinceEpoch() + expected);
    }

    void interactiveLoginParameters_data()
    {
        QTest::addColumn<QString>("login");
        // 0 none, 1 anonymous + record, 2 anonymous without record, 3 e-mail + record, 4 anonymous +
        // record without id
        QTest::addColumn<int>("session");
        QTest::addColumn<QStringList>("keys");
        // Sign-in sends only the credentials. Sign-up and WeChat add anonymousId and refreshToken
        // only when an anonymous session has a held user record (sessions 1 and 4), which upgrades
        // that session.
        const QStringList credentials{QStringLiteral("email"), QStringLiteral("pass")};
        const QStringList upgrade = credentials + QStringList{QStringLiteral("anonymousId"), QStringLiteral("refreshToken")};
        const QStringList wx{QStringLiteral("code"), QStringLiteral("lang"), QStringLiteral("country")};
        const QStringList wxUpgrade = wx + QStringList{QStringLiteral("anonymousId"), QStringLiteral("refreshToken")};
        for (int session : {0, 1, 2, 3, 4}) {
            const bool anonymousRecord = session == 1 || session == 4;
            QTest::addRow("sign-in, session %d", session) << "signin" << session << credentials;
            QTest::addRow("sign-up, session %d", session) << "signup" << session << (anonymousRecord ? upgrade : credentials);
            QTest::addRow("WeChat, session %d", session) << "wx" << session << (anonymousRecord ? wxUpgrade : wx);
        }
    }
    void interactiveLoginParameters()
    {
        QFETCH(QString, login);
        QFETCH(int, session);
        QFETCH(QStringList, keys);
        // Session 3 is an e-mail session (type 2). Sessions 1, 2 and 4 are anonymous (type 3), and
        // session 0 seeds nothing.
        if (session)
            seedLive(session == 3 ? 2 : 3);
        // Session 4 holds a record without an id, so the upgrade sends a null anonymousId.
        const HeldUserRecord record = session == 4 ? HeldUserRecord{} : HeldUserRecord{QStringLiteral("me-1")};
        // Session 2 keeps the default auth instance, which has no held record.
        if (session != 2)
            holdUserRecord(record);
        const QString action = login == QLatin1String("signin") ? QStringLiteral("auth.signinEmailPassword")
                             : login == QLatin1String("signup") ? QStringLiteral("auth.signupEmailPassword")
                                                                : QStringLiteral("auth.signinSignupWithWX");
        // Null success and failure callbacks must be accepted.
        if (login == QLatin1String("signin"))
            runTask(auth().signinEmailPassword(QStringLiteral("a@b.de"), QStringLiteral("pw"), nullptr, nullptr));
        else if (login == QLatin1String("signup"))
            runTask(auth().signupEmailPassword(QStringLiteral("a@b.de"), QStringLiteral("pw"), nullptr, nullptr));
        else
            runTask(auth().signinSignupWithWX({{"code", "c"}, {"lang", "zh_CN"}, {"country", "CN"}}, nullptr, nullptr));
        const auto sent = f.service->receivedFor(action);
        QCOMPARE(sent.size(), 1);
        // Interactive logins never carry a bearer token, even when a session exists.
        QVERIFY(!sent.first().hasHeader("authorization"));
        const auto params = sent.first().params();
        QCOMPARE(keysOf(params), keys);
        if (keys.contains(QStringLiteral("anonymousId"))) {
            if (record.id)
                QCOMPARE(text(params.at("anonymousId")), *record.id);
            else
                QVERIFY(params.at("anonymousId").is_null());
            // The refresh token sent with an upgrade is the seeded one.
            QCOMPARE(text(params.at("refreshToken")), QStringLiteral("ref-0"));
        }
    }

    // failed lists the codes passed to the failure callback. An empty code marks an HTTP failure
    // or a malformed token or lifetime. message marks the rows where the general network message
    // is also shown, which the table excludes for sign-up.
    void interactiveLoginOutcomes_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("failed");
        QTest::addColumn<bool>("message");
        for (const char *login : {"signin", "signup", "wx"}) {
            const bool signup = QByteArray(login) == "signup";
            QTest::addRow("%s: tokens", login) << login << "tokens" << QStringList{} << false;
            QTest::addRow("%s: no access token", login) << login << "noAccess" << QStringList{"RESPONSE_FORMAT_ERROR"} << false;
            QTest::addRow("%s: data not an object", login) << login << "notObject" << QStringList{"RESPONSE_FORMAT_ERROR"} << false;
            QTest::addRow("%s: error code", login) << login << "code" << QStringList{"INVALID_USER_PASS"} << false;
            QTest::addRow("%s: HTTP failure", login) << login << "http" << QStringList{""} << !signup;
            QTest::addRow("%s: malformed token", login) << login << "badToken" << QStringList{""} << !signup;
            QTest::addRow("%s: malformed access lifetime", login) << login << "badLifetime" << QStringList{""} << !signup;
        }
    }
    void interactiveLoginOutcomes()
    {
        QFETCH(QString, login);
        QFETCH(QString, reply);
        QFETCH(QStringList, failed);
        QFETCH(bool, message);
        seedLive(3);
        const auto before = stored();
        // Setting up again with only the timeout drops the forced-logout callback. The saved store
        // is then seeded back, so the session is the one just seeded.
        f.setUp({{QStringLiteral("timeout"), 10000}});
        f.seed(before);
        // Every action is answered with the row's reply. Any other row falls through to an empty
        // JSON body with status 503.
        f.service->setHandler([reply](const ReceivedRequest &) {
            if (reply == QLatin1String("tokens"))
                return CannedReply::data(tokenData(QStringLiteral("acc-l"), QStringLiteral("ref-l")));
            if (reply == QLatin1String("noAccess"))
                return CannedReply::data(json::object{{"refresh_token", "r"}, {"refresh_token_expires_in", 1}});
            if (reply == QLatin1String("notObject"))
                return CannedReply::data("tokens");
            if (reply == QLatin1String("code"))
                return CannedReply::error(QStringLiteral("INVALID_USER_PASS"));
            if (reply == QLatin1String("badLifetime"))
                return CannedReply::data(json::object{{"refresh_token", "ref-l"}, {"refresh_token_expires_in", 1},
                                                      {"access_token", "acc-l"}, {"access_token_expires_in", "soon"}});
            if (reply == QLatin1String("badToken"))
                return CannedReply::data(json::object{{"refresh_token", 1}, {"access_token", "a"}});
            return CannedReply::json(json::object{}, 503);
        });
        QStringList failures;
        std::optional<json::value> succeeded;
        // Both callbacks capture locals by reference; the locals outlive the login because they
        // live to the end of the test.
        OVAuth::Success onSuccess = [&](json::value data) { succeeded = data; };
        OVAuth::Failed onFailed = [&](QString code) { failures << code; };
        if (login == QLatin1String("signin"))
            runTask(auth().signinEmailPassword(QStringLiteral("a@b.de"), QStringLiteral("pw"), onSuccess, onFailed));
        else if (login == QLatin1String("signup"))
            runTask(auth().signupEmailPassword(QStringLiteral("a@b.de"), QStringLiteral("pw"), onSuccess, onFailed));
        else
            runTask(auth().signinSignupWithWX({{"code", "c"}}, onSuccess, onFailed));

        QCOMPARE(failures, failed);
        using Message = testsupport::RecordingFeedback::Message;
        const QList<Message> general{{S::current().network_issue_please_check(), 4000}};
        QCOMPARE(m_feedback.messages, message ? general : QList<Message>{});
        const auto s = stored();
        // The anonymous id is kept whatever the login outcome.
        QCOMPARE(s.at("ov_anonymous_uuid"), before.at("ov_anonymous_uuid"));
        if (reply == QLatin1String("tokens")) {
            // Polls, so the success callback need not have run by the time runTask returns.
            QTRY_VERIFY(succeeded.has_value());
            QCOMPARE(text(succeeded->at("access_token")), QStringLiteral("acc-l"));
            QCOMPARE(text(s.at("ov_refresh_token")), QStringLiteral("ref-l"));
            QCOMPARE(text(s.at("ov_access_token")), QStringLiteral("acc-l"));
            QCOMPARE(s.at("ov_login_type").as_int64(), login == QLatin1String("wx") ? 1 : 2);
        } else {
            QVERIFY(!succeeded);
            // On every failure, none of the reply is stored.
            QCOMPARE(s, before);
        }
    }

    // Enables all debug output and captures every message with its category. It then runs
    // anonymous sign-in, e-mail login, a refresh, a rejected refresh with forced sign-out, a
    // sign-out and a wrapped call. The expected log lines must appear, and no secret may.
    void noSecretInDebugOutput()
    {
        // The message handler is a captureless lambda converted to a function pointer, so it can
        // only reach static data.
        static QStringList captured;
        captured.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &ctx, const QString &msg) {
            captured << QString::fromUtf8(ctx.category ? ctx.category : "") + u' ' + msg;
        });
        // Indexes: 0 is the uuid, 1 and 2 are the anonymous tokens, 3 and 4 the e-mail tokens, 5
        // the password, and 6 and 7 the refreshed tokens.
        const QStringList secrets{QStringLiteral("uuid-SECRET"), QStringLiteral("acc-SECRET-1"),
                                  QStringLiteral("ref-SECRET-1"), QStringLiteral("acc-SECRET-2"),
                                  QStringLiteral("ref-SECRET-2"), QStringLiteral("pw-SECRET"),
                                  QStringLiteral("acc-SECRET-3"), QStringLiteral("ref-SECRET-3")};
        f.service->on(QStringLiteral("auth.signInAnonymously"),
                      [&](const ReceivedRequest &) { return anonymousReply("uuid-SECRET", secrets[1], secrets[2]); });
        f.service->on(QStringLiteral("auth.signinEmailPassword"),
                      [&](const ReceivedRequest &) { return CannedReply::data(tokenData(secrets[3], secrets[4], 0)); });
        serveRefresh(CannedReply::data(tokenData(secrets[6], secrets[7])));

        runTask(auth().signInAnonymously());
        runTask(auth().signinEmailPassword(QStringLiteral("a@b.de"), secrets[5], nullptr, nullptr));
        runTask(post(QStringLiteral("word.lookup"))); // access token lifetime 0: refreshes
        serveRefresh(CannedReply::error(QStringLiteral("REFRESH_REJECTED"), QStringLiteral("gone")));
        // An access token that has already expired makes the next call refresh, and that refresh
        // is now rejected.
        runTask(auth().tokenService().setAccessToken(QStringLiteral("acc-x"), -1));
        failureOf(post(QStringLiteral("word.lookup"))); // failed refresh: forced sign-out
        runTask(auth().signOut());
        failureOf(OVService::callFunctionWithTryCatch(QStringLiteral("word.lookup"), {}, [](json::value) {}));

        // The handler and filter rules are restored before any check, so a failing check still
        // leaves the global logging state as it was.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        const QString all = captured.join(u'\n');
        QVERIFY2(all.contains(QStringLiteral("Refreshing token")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("forced log out")));
        QVERIFY(all.contains(QStringLiteral("signInAnonymously with uuid")));
        for (const QString &secret : secrets)
            QVERIFY2(!all.contains(secret), qPrintable(secret));
        QVERIFY(!all.contains(QStringLiteral("acc-x")));
    }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TstOVSession)
#include "tst_ov_session.moc"
