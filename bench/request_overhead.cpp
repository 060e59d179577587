// Main-thread CPU time of one service call through the client (envelope, access token, trace
// header, sending, unpacking the reply and reading its entries) next to a bare
// QNetworkAccessManager post of the same body. Both run interleaved in one loop against the
// stand-in service, which runs on its own thread so that its work is not counted.
//
// Rows: BM_RequestOverhead/small (a "word.ttsUrl" reply) and BM_RequestOverhead/lookup20 (a
// "word.lookup" reply of 20 entries). The reported time is the client's; the counters and the
// closing lines give p50 and p99 of the client, of the bare post and of their difference per
// pair (the client's own work).
#include "models/word.h"
#include "anonymous_session.h"
#include "platform/settings.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/ov_request.h"
#include "services/network/ov_store.h"
#include "services/network/secret_store.h"
#include "services/ov_service.h"
#include "standin_service.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace json = boost::json;

namespace {

constexpr int kWarmUp = 200;
constexpr int kSamples = 2000;

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Drives the event loop until the task has ended; its failure is rethrown.
template <typename T> void drive(QCoro::Task<T> task)
{
    bool done = false;
    std::exception_ptr failure;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            co_await task;
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    auto running = runner();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (failure)
        std::rethrow_exception(failure);
}

// 25 entries whose headwords start with "haus", shaped like the service's: two parts of speech,
// explanations with phrases and example sentences, related words.
QByteArray dataSet()
{
    const auto pair = [](const std::string &de, const std::string &cn) {
        return json::object{{"de", de}, {"cn", cn}};
    };
    json::array entries;
    for (int i = 0; i < 25; ++i) {
        const std::string n = std::to_string(i);
        const std::string w = "Haus" + std::string(i == 0 ? "" : "arbeit" + n);
        json::array pl;
        for (const char *pos : {"NOUN", "VERB"}) {
            json::array eList;
            for (int k = 0; k < 2; ++k) {
                eList.push_back(json::object{
                    {"cn", "房子，住宅，家"},
                    {"phList",
                     json::array{pair("nach Hause gehen", "回家"), pair("zu Hause sein", "在家")}},
                    {"sentList",
                     json::array{pair("Das Haus steht am Ende der Straße.", "房子在街道的尽头。"),
                                 pair("Wir bauen ein neues Haus.", "我们在建一座新房子。")}}});
            }
            pl.push_back(json::object{{"POS", pos},
                                      {"gndr", "N"},
                                      {"formLex", w + "__Subs"},
                                      {"eList", std::move(eList)}});
        }
        entries.push_back(
            json::object{{"w", w},
                         {"_id", "h" + n},
                         {"proun", "haʊ̯s"},
                         {"plform", "Häuser"},
                         {"lvl", "A1"},
                         {"ttsId", "t-h" + n},
                         {"pl", std::move(pl)},
                         {"r", json::array{pair("Wohnung", "公寓"), pair("Heim", "家")}}});
    }
    const json::object set{
        {"settings",
         json::object{{"global", json::object{{"entriesUpdatedAt", "2026-12-01T00:00:00.000Z"}}}}},
        {"entries", std::move(entries)}};
    return QByteArray::fromStdString(json::serialize(set));
}

// The stand-in service on a thread of its own.
class StandinThread
{
public:
    StandinThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        run([this] {
            m_service = std::make_unique<standin::StandinService>();
            QString error;
            if (!m_service->loadDataSet(dataSet(), &error))
                qFatal("data set: %s", qPrintable(error));
            if (!m_service->listen(0))
                qFatal("the stand-in service cannot listen");
            m_url = m_service->url();
        });
    }
    ~StandinThread()
    {
        run([this] { m_service.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    QString url() const { return m_url; }

private:
    template <typename F> void run(F f)
    {
        QMetaObject::invokeMethod(&m_context, f, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<standin::StandinService> m_service;
    QString m_url;
};

struct Case
{
    const char *name;
    QString action;
    json::object params;
    // What the client does with the reply's data.
    OVService::Success<void> handle;
};

Case smallCase()
{
    return {"small", QStringLiteral("word.ttsUrl"), json::object{{"ttsId", "t-h1"}},
            [](json::value data) {
                if (!data.as_object().at("ttsUrl").is_string())
                    throw std::runtime_error("no URL");
            }};
}

Case lookupCase()
{
    return {"lookup20", QStringLiteral("word.lookup"), json::object{{"text", "haus"}},
            [](json::value data) {
                // As the word store reads a lookup reply.
                QList<WordPtr> list;
                for (const json::value &entry : data.as_object().at("result").as_array())
                    list.append(Word::fromJSON(entry.as_object()));
                if (list.size() != 20)
                    throw std::runtime_error("expected 20 entries");
                benchmark::DoNotOptimize(list);
            }};
}

struct Fixture
{
    StandinThread standin;
    QNetworkAccessManager bare;

    Fixture()
    {
        bench::startAnonymousSession(standin.url());
    }

    // The request the client makes, with the session's token, for the bare post.
    QNetworkRequest bareRequest()
    {
        QString token;
        drive([&]() -> QCoro::Task<void> {
            token = co_await OVCore::instance().auth()->tokenService().getAccessToken();
        }());
        OVRequest request;
        QNetworkRequest out = request.client();
        out.setRawHeader("authorization", QByteArrayLiteral("Bearer ") + token.toUtf8());
        return out;
    }

    double clientCall(const Case &c)
    {
        const double start = threadCpuMs();
        drive(OVService::callFunction(c.action, c.params, c.handle));
        return threadCpuMs() - start;
    }

    double barePost(const QNetworkRequest &request, const QByteArray &body)
    {
        const double start = threadCpuMs();
        std::unique_ptr<QNetworkReply> reply(bare.post(request, body));
        while (!reply->isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (reply->error() != QNetworkReply::NoError || reply->readAll().isEmpty())
            throw std::runtime_error("bare post failed");
        return threadCpuMs() - start;
    }
};

// Made on first use, ended before the application object.
std::unique_ptr<Fixture> &fixtureSlot()
{
    static std::unique_ptr<Fixture> f;
    return f;
}

Fixture &fixture()
{
    if (!fixtureSlot())
        fixtureSlot() = std::make_unique<Fixture>();
    return *fixtureSlot();
}

struct Samples
{
    std::vector<double> client, bare, own;
};

std::map<std::string, Samples> &results()
{
    static std::map<std::string, Samples> r;
    return r;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto index = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[index];
}

void BM_RequestOverhead(benchmark::State &state, Case (*make)())
{
    const Case c = make();
    Fixture &f = fixture();
    const QNetworkRequest request = f.bareRequest();
    const QByteArray body =
        QByteArray::fromStdString(json::serialize(OVRequest::envelope(c.action, c.params)));
    for (int i = 0; i < kWarmUp; ++i) {
        f.clientCall(c);
        f.barePost(request, body);
    }
    Samples samples;
    for (auto _ : state) {
        // Alternating which goes first keeps any effect of the order out of the difference.
        double client = 0, bare = 0;
        if (samples.client.size() % 2 == 0) {
            client = f.clientCall(c);
            bare = f.barePost(request, body);
        } else {
            bare = f.barePost(request, body);
            client = f.clientCall(c);
        }
        state.SetIterationTime(client / 1e3);
        samples.client.push_back(client);
        samples.bare.push_back(bare);
        samples.own.push_back(client - bare);
    }
    state.counters["client_p50_ms"] = percentile(samples.client, 0.5);
    state.counters["client_p99_ms"] = percentile(samples.client, 0.99);
    state.counters["bare_p50_ms"] = percentile(samples.bare, 0.5);
    state.counters["bare_p99_ms"] = percentile(samples.bare, 0.99);
    state.counters["own_p50_ms"] = percentile(samples.own, 0.5);
    state.counters["own_p99_ms"] = percentile(samples.own, 0.99);
    results()[c.name] = std::move(samples);
}

BENCHMARK_CAPTURE(BM_RequestOverhead, small, &smallCase)
    ->Iterations(kSamples)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RequestOverhead, lookup20, &lookupCase)
    ->Iterations(kSamples)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

bool consoleOutput(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 &&
            std::strcmp(argv[i] + 19, "console") != 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const bool console = consoleOutput(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (console) {
        std::printf("\nmain-thread CPU time per call, ms (own = client - bare, per pair)\n");
        for (const auto &[name, s] : results()) {
            std::printf(
                "%-9s client p50 %.3f p99 %.3f | bare p50 %.3f p99 %.3f | own p50 %.3f p99 %.3f\n",
                name.c_str(), percentile(s.client, 0.5), percentile(s.client, 0.99),
                percentile(s.bare, 0.5), percentile(s.bare, 0.99), percentile(s.own, 0.5),
                percentile(s.own, 0.99));
        }
        std::printf("goal: own p99 below 2 ms, also for lookup20\n");
    }
    benchmark::Shutdown();
    fixtureSlot().reset();
    return 0;
}
