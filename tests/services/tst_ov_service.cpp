// The four service-call wrappers over their whole outcome table.
#include "support/service_fixture.h"
#include "support/doubles/recording_feedback.h"

#include "services/network/service_errors.h"
#include "services/ov_service.h"

#include "common/overlay/toast_layer.h"
#include "i18n/s.h"

#include <QStandardPaths>
#include <QtTest>

using namespace testsupport;
namespace json = boost::json;

namespace {

// Runs the four OVService wrappers over replies that carry data, data with an error code, only a
// code, neither, or an HTTP 500. It records, in order, each success or failed callback and each
// general error message. call builds the callbacks from a Run: failed exists only when hasFailed
// is set, and either callback can be made to throw. call then dispatches on the wrapper, and
// outcome turns the result or the thrown error into one comparable string. init routes every
// action by the part after its first dot, so t.code, t.data and the others pick their reply, and
// any unlisted part gets the 500.
enum Wrapper { CallFunction, WithTryCatch, WithoutAuth, WithoutAuthWithTryCatch };

// Thrown from inside a callback, so outcome can tell a callback's own exception apart from service
// and HTTP errors.
struct CallbackError : std::runtime_error
{
    CallbackError() : std::runtime_error("callback") {}
};

// Settings for one row. wrapper holds a Wrapper value, option maps to that wrapper's flag (see
// call), and throwIn names the callback that throws. log points at the test's m_log, so that list
// must outlive the call.
struct Run
{
    int wrapper;
    bool hasFailed;
    bool option;
    QString throwIn;
    QStringList *log;
};

// The try-catch wrappers return an optional, and an absent one prints as absent. A swallowed error
// therefore never looks like a returned number.
QString describe(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QStringLiteral("absent");
}

// success returns 42 and failed returns 7, so the result shows which callback produced it. run is
// captured by value, so each lambda keeps its own throwIn while log still points at the shared
// list.
QCoro::Task<QString> call(Run run, QString action)
{
    QStringList *log = run.log;
    OVService::Success<int> success = [log, run](json::value) {
        *log << QStringLiteral("success");
        if (run.throwIn == QLatin1String("success"))
            throw CallbackError();
        return 42;
    };
    OVService::Failed<int> failed;
    // Leaving failed empty exercises the wrappers' no-failed paths. In the table, callFunction
    // then raises the OVException, while the try-catch forms show the general message and return
    // absent.
    if (run.hasFailed) {
        failed = [log, run](QString code) {
            *log << QStringLiteral("failed:") + code;
            // failedOnCode throws only when failed receives a real code. failedOnEmpty throws only
            // when it receives the empty code that the try-catch wrappers pass after catching an
            // error. This lets the test choose which of the two calls to failed throws.
            if ((run.throwIn == QLatin1String("failedOnCode") && !code.isEmpty())
                || (run.throwIn == QLatin1String("failedOnEmpty") && code.isEmpty()))
                throw CallbackError();
            return 7;
        };
    }
    // option is inverted for the authenticated wrappers: true sets
    // ignoreGeneralErrorMessageWhenFailedExists to false, so the general message shows alongside
    // failed. callFunctionWithoutAuth takes no options, so option has no effect there.
    switch (run.wrapper) {
    case CallFunction:
        co_return QString::number(co_await OVService::callFunction<int>(
            action, {}, success, failed, {.ignoreGeneralErrorMessageWhenFailedExists = !run.option}));
    case WithTryCatch:
        co_return describe(co_await OVService::callFunctionWithTryCatch<int>(
            action, {}, success, failed, {.ignoreGeneralErrorMessageWhenFailedExists = !run.option}));
    case WithoutAuth:
        co_return QString::number(co_await OVService::callFunctionWithoutAuth<int>(action, {}, success, failed));
    default:
        co_return describe(co_await OVService::callFunctionWithoutAuthWithTryCatch<int>(
            action, {}, success, failed, {.disableGeneralErrorMessage = run.option}));
    }
}

// Catches only the three error kinds the table expects. Any other exception escapes and fails the
// slot.
QString outcome(QCoro::Task<QString> task)
{
    try {
        return runTask(std::move(task));
    } catch (const OVException &e) {
        return QStringLiteral("raise:OV:") + e.errorCode();
    } catch (const HttpClientError &) {
        return QStringLiteral("raise:http");
    } catch (const CallbackError &) {
        return QStringLiteral("raise:callback");
    }
}

} // namespace

class TstOVService : public QObject
{
    Q_OBJECT
    ServiceFixture f;
    // Shared by the callbacks and the feedback hook, so entries appear in the order they happened.
    QStringList m_log;
    // Passes on to the toast layer, so that the frame's drawing of the message is seen too.
    std::unique_ptr<testsupport::RecordingFeedback> m_feedback;

private Q_SLOTS:
    // The general message is recognized by both its text and its 4000 ms duration and is logged as
    // message. Any other message is logged by its own text.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_feedback = std::make_unique<testsupport::RecordingFeedback>(&AppRoot::instance().feedback());
        m_feedback->onMessage = [this](const testsupport::RecordingFeedback::Message &m) {
            const bool general = m.text == S::current().network_issue_please_check() && m.durationMs == 4000;
            m_log << (general ? QStringLiteral("message") : m.text);
        };
        f.feedback = m_feedback.get();
    }
    void init()
    {
        f.setUp();
        f.seedSession();
        m_log.clear();
        m_feedback->clear();
        // The part of the action after the first dot picks the reply; for example, t.code gives
        // error X with message why. Anything unlisted, such as t.http, becomes a 500 with data.
        f.service->setHandler([](const ReceivedRequest &r) {
            const QString kind = r.action().section(u'.', 1);
            if (kind == QLatin1String("data"))
                return CannedReply::data(json::object{{"v", 1}});
            if (kind == QLatin1String("dataAndCode"))
                return CannedReply::json(json::object{{"data", 1}, {"error_code", "X"}});
            if (kind == QLatin1String("code"))
                return CannedReply::error(QStringLiteral("X"), QStringLiteral("why"));
            if (kind == QLatin1String("tokenInvalid"))
                return CannedReply::error(QStringLiteral("TOKEN_INVALID"));
            if (kind == QLatin1String("neither"))
                return CannedReply::json(json::object{{"requestId", "r"}});
            return CannedReply::json(json::object{{"data", 1}}, 500);
        });
    }
    void cleanup() { f.tearDown(); }

    // Rows are grouped by reply kind. log is the expected order of callbacks and general messages,
    // and result is the returned number, absent, or raise: followed by the error kind. The two
    // try-catch forms order things differently: the authenticated one shows the message before
    // failed with the empty code, while the one without auth calls failed first.
    void outcomeTable_data()
    {
        QTest::addColumn<int>("wrapper");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("hasFailed");
        QTest::addColumn<bool>("option"); // ignore…WhenFailedExists false, or disableGeneralErrorMessage true
        QTest::addColumn<QString>("throwIn");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("result");
        const QString none;
        const QStringList success{QStringLiteral("success")};
        const QString fx = QStringLiteral("failed:X"), fe = QStringLiteral("failed:"), msg = QStringLiteral("message");

        for (int w : {CallFunction, WithTryCatch, WithoutAuth, WithoutAuthWithTryCatch})
            QTest::addRow("data, wrapper %d", w) << w << "data" << true << false << none << success << "42";
        // Data next to an error code still counts as success.
        QTest::newRow("data and code: callFunction") << int(CallFunction) << "dataAndCode" << true << false << none << success << "42";
        QTest::newRow("data and code: without auth") << int(WithoutAuth) << "dataAndCode" << true << false << none << success << "42";

        QTest::newRow("code, failed: callFunction") << int(CallFunction) << "code" << true << false << none << QStringList{fx} << "7";
        QTest::newRow("code, failed, option: callFunction") << int(CallFunction) << "code" << true << true << none << QStringList{msg, fx} << "7";
        QTest::newRow("code, failed: try-catch") << int(WithTryCatch) << "code" << true << false << none << QStringList{fx} << "7";
        QTest::newRow("code, failed, option: try-catch") << int(WithTryCatch) << "code" << true << true << none << QStringList{msg, fx} << "7";
        QTest::newRow("code, failed: without auth") << int(WithoutAuth) << "code" << true << false << none << QStringList{fx} << "7";
        QTest::newRow("code, failed: without auth try-catch") << int(WithoutAuthWithTryCatch) << "code" << true << false << none << QStringList{fx} << "7";
        QTest::newRow("TOKEN_INVALID without auth reaches failed") << int(WithoutAuthWithTryCatch) << "tokenInvalid" << true << false << none << QStringList{QStringLiteral("failed:TOKEN_INVALID")} << "7";

        QTest::newRow("code, no failed: callFunction") << int(CallFunction) << "code" << false << false << none << QStringList{} << "raise:OV:X";
        QTest::newRow("code, no failed: try-catch") << int(WithTryCatch) << "code" << false << false << none << QStringList{msg} << "absent";
        QTest::newRow("code, no failed: without auth") << int(WithoutAuth) << "code" << false << false << none << QStringList{} << "raise:OV:X";
        QTest::newRow("code, no failed: without auth try-catch") << int(WithoutAuthWithTryCatch) << "code" << false << false << none << QStringList{msg} << "absent";
        QTest::newRow("code, no failed, disabled: without auth try-catch") << int(WithoutAuthWithTryCatch) << "code" << false << true << none << QStringList{} << "absent";

        // A reply with neither data nor a code is raised by the plain wrappers as OV
        // RESPONSE_FORMAT_ERROR, without reaching failed.
        QTest::newRow("neither: callFunction") << int(CallFunction) << "neither" << true << false << none << QStringList{} << "raise:OV:RESPONSE_FORMAT_ERROR";
        QTest::newRow("neither: try-catch") << int(WithTryCatch) << "neither" << true << false << none << QStringList{msg, fe} << "absent";
        QTest::newRow("neither, no failed: try-catch") << int(WithTryCatch) << "neither" << false << false << none << QStringList{msg} << "absent";
        QTest::newRow("neither: without auth") << int(WithoutAuth) << "neither" << true << false << none << QStringList{} << "raise:OV:RESPONSE_FORMAT_ERROR";
        QTest::newRow("neither: without auth try-catch") << int(WithoutAuthWithTryCatch) << "neither" << true << false << none << QStringList{fe, msg} << "absent";
        QTest::newRow("neither, disabled: without auth try-catch") << int(WithoutAuthWithTryCatch) << "neither" << true << true << none << QStringList{fe} << "absent";

        QTest::newRow("http: callFunction") << int(CallFunction) << "http" << true << false << none << QStringList{} << "raise:http";
        QTest::newRow("http: try-catch") << int(WithTryCatch) << "http" << true << false << none << QStringList{msg, fe} << "absent";
        QTest::newRow("http, option: try-catch") << int(WithTryCatch) << "http" << true << true << none << QStringList{msg, fe} << "absent";
        QTest::newRow("http: without auth") << int(WithoutAuth) << "http" << true << false << none << QStringList{} << "raise:http";
        QTest::newRow("http: without auth try-catch") << int(WithoutAuthWithTryCatch) << "http" << true << false << none << QStringList{fe, msg} << "absent";

        // A throw inside success is caught by the try-catch forms and handled like any other
        // error, ending in failed with the empty code.
        QTest::newRow("success raises: callFunction") << int(CallFunction) << "data" << true << false << "success" << success << "raise:callback";
        QTest::newRow("success raises: try-catch") << int(WithTryCatch) << "data" << true << false << "success" << QStringList{"success", msg, fe} << "absent";
        QTest::newRow("success raises: without auth try-catch") << int(WithoutAuthWithTryCatch) << "data" << true << false << "success" << QStringList{"success", fe, msg} << "absent";

        // When failed throws on the code, the try-catch forms catch that too and call failed a
        // second time with the empty code.
        QTest::newRow("failed runs twice: try-catch") << int(WithTryCatch) << "code" << true << false << "failedOnCode" << QStringList{fx, msg, fe} << "absent";
        QTest::newRow("failed runs twice: without auth try-catch") << int(WithoutAuthWithTryCatch) << "code" << true << false << "failedOnCode" << QStringList{fx, fe, msg} << "absent";
        // A throw from that second, empty-code call to failed is not caught again and reaches the
        // caller.
        QTest::newRow("failed raises when caught: try-catch") << int(WithTryCatch) << "http" << true << false << "failedOnEmpty" << QStringList{msg, fe} << "raise:callback";
        QTest::newRow("failed raises when caught: without auth try-catch") << int(WithoutAuthWithTryCatch) << "http" << true << false << "failedOnEmpty" << QStringList{fe} << "raise:callback";
    }
    void outcomeTable()
    {
        QFETCH(int, wrapper);
        QFETCH(QString, reply);
        QFETCH(bool, hasFailed);
        QFETCH(bool, option);
        QFETCH(QString, throwIn);
        QFETCH(QStringList, log);
        QFETCH(QString, result);
        // Each row's action is t. followed by the reply kind, which is how init's handler picks
        // the reply.
        const QString got = outcome(call(Run{wrapper, hasFailed, option, throwIn, &m_log}, QStringLiteral("t.") + reply));
        QCOMPARE(m_log, log);
        QCOMPARE(got, result);
        // The first request shows the auth split: only the two authenticated wrappers send
        // authorization.
        const bool withToken = wrapper == CallFunction || wrapper == WithTryCatch;
        QCOMPARE(f.service->received().first().hasHeader("authorization"), withToken);
    }

    // Two loadings are opened first. showGeneralErrorMessage must close loading before posting a
    // single 4000 ms toast with the network text, leave the loading count at 0, and let a tap
    // remove that toast.
    void generalMessageClosesLoadingThenShowsToast()
    {
        ToastLayer &layer = ToastLayer::instance();
        layer.closeAll();
        layer.showLoading();
        layer.showLoading();
        QStringList order;
        auto a = connect(&layer, &ToastLayer::loadingChanged, this, [&] { order << QStringLiteral("loading"); });
        auto b = connect(&layer, &ToastLayer::toastsChanged, this, [&] { order << QStringLiteral("toast"); });
        OVService::showGeneralErrorMessage();
        disconnect(a);
        disconnect(b);
        QCOMPARE(m_feedback->events, (QStringList{QStringLiteral("close loading"),
                                                  QStringLiteral("message %1 4000").arg(S::current().network_issue_please_check())}));
        QCOMPARE(layer.loadingCount(), 0);
        QVERIFY(!order.isEmpty());
        QCOMPARE(order.first(), QStringLiteral("loading"));
        QCOMPARE(order.last(), QStringLiteral("toast"));
        const auto toasts = layer.toasts();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().text, S::current().network_issue_please_check());
        QCOMPARE(toasts.first().durationMs, 4000);
        layer.tapToast(toasts.first().id);
        QVERIFY(layer.toasts().isEmpty());
    }

    // Overloads: a void callback works without a type argument, and a callback returning a
    // QCoro::Task is awaited, with its value passed through in the optional.
    void voidCallbacksAndAsyncCallbacks()
    {
        int seen = 0;
        runTask(OVService::callFunctionWithTryCatch(QStringLiteral("t.data"), {}, [&](json::value data) {
            seen = int(data.at("v").as_int64());
        }));
        QCOMPARE(seen, 1);
        const auto value = runTask(OVService::callFunctionWithTryCatch<QString>(
            QStringLiteral("t.data"), {}, [](json::value) -> QCoro::Task<QString> { co_return QStringLiteral("async"); }));
        QCOMPARE(value, std::optional(QStringLiteral("async")));
    }
};

// Runs the slots with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TstOVService)
#include "tst_ov_service.moc"
