// From an edit in the search field to the result rows being published, against the stand-in
// service on loopback: the application's own time after the service's reply arrived, beside a
// bare POST of the same body in the same run. Ends with app_p50_ms and app_p99_ms.
#include "features/search/page/search_page_state.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/service_core.h"
#include "platform/app_paths.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/user_repository.h"
#include "repositories/word_repository.h"
#include "support/unrecorded_lookups.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLookups = 200;

QElapsedTimer &benchClock()
{
    static QElapsedTimer timer;
    return timer;
}

// Stamps the moment each reply of the client's own network manager finishes, before the client
// handles it: the manager's own finished() is connected first. The manager is found when it
// adopts its first reply.
class ReplyWatch : public QObject
{
public:
    qint64 lastReplyNs = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && !m_manager) {
            if (auto *manager = qobject_cast<QNetworkAccessManager *>(watched)) {
                m_manager = manager;
                connect(manager, &QNetworkAccessManager::finished, this,
                        [this] { lastReplyNs = benchClock().nsecsElapsed(); });
            }
        }
        return false;
    }

private:
    QNetworkAccessManager *m_manager = nullptr;
};

struct Setup
{
    QTemporaryDir dir;
    standin::StandinService service;
    ReplyWatch watch;
    WordRepository *words = nullptr;
    SearchPageState *state = nullptr;
    QNetworkAccessManager bare;
    QStringList texts;
};

Setup *setup = nullptr;
std::vector<double> appMs;
std::vector<double> totalMs;
std::vector<double> bareMs;

void waitFor(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(0);
    loop.exec();
}

// A POST of exactly the body and headers the client sent for the last lookup.
double bareRequestMs()
{
    const standin::RecordedRequest sent = setup->service.requestsFor(QStringLiteral("word.lookup")).last();
    QNetworkRequest request(QUrl(setup->service.url() + QStringLiteral("/http")));
    for (const auto &[name, value] : sent.headers) {
        if (name.compare("host", Qt::CaseInsensitive) != 0 && name.compare("content-length", Qt::CaseInsensitive) != 0)
            request.setRawHeader(name, value);
    }
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    const qint64 start = benchClock().nsecsElapsed();
    QNetworkReply *reply = setup->bare.post(request, sent.rawBody);
    waitFor([reply] { return reply->isFinished(); });
    reply->readAll();
    const double ms = double(benchClock().nsecsElapsed() - start) / 1e6;
    reply->deleteLater();
    return ms;
}

void BM_EditToPublishedRows(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        // Every edit goes to the service: a store without cached answers.
        delete setup->state;
        delete setup->words;
        setup->words = new WordRepository(testsupport::unrecordedLookups, AppRoot::instance().feedback(), nullptr);
        setup->state = new SearchPageState(*setup->words, UserRepository::instance(), nullptr);
        const QString text = setup->texts.at(i++ % setup->texts.size());
        setup->watch.lastReplyNs = 0;
        bool published = false;
        qint64 publishedNs = 0;
        auto connection = QObject::connect(setup->state, &SearchPageState::rowsRebuilt, [&] {
            if (!published && setup->watch.lastReplyNs && !setup->words->fetchingWordList()
                && setup->state->searchBarText() == text) {
                published = true;
                publishedNs = benchClock().nsecsElapsed();
            }
        });
        const qint64 editNs = benchClock().nsecsElapsed();
        setup->state->edit(text);
        waitFor([&] { return published; });
        QObject::disconnect(connection);

        const double app = double(publishedNs - setup->watch.lastReplyNs) / 1e6;
        appMs.push_back(app);
        totalMs.push_back(double(publishedNs - editNs) / 1e6);
        bareMs.push_back(bareRequestMs());
        state.SetIterationTime(app / 1e3);
    }
}
BENCHMARK(BM_EditToPublishedRows)->Iterations(kLookups)->UseManualTime()->Unit(benchmark::kMillisecond);

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchClock().start();
    QStandardPaths::setTestModeEnabled(true);
    Setup s;
    setup = &s;
    AppPaths::install(std::make_unique<AppPaths>(s.dir.path()));
    Preferences::install(std::make_unique<Preferences>(s.dir.filePath(QStringLiteral("prefs.ini"))));
    app.installEventFilter(&s.watch);
    s.service.listen(0);
    testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
    Settings::instance().setApiBaseUrl(QUrl(s.service.url()));
    bool signedIn = false;
    QCoro::connect(UserRepository::instance().signIn(), &app, [&] { signedIn = true; });
    waitFor([&] { return signedIn; });
    // Texts with many, few and no entries; lengths inside and outside the debounce range.
    s.texts = {QStringLiteral("ge"),     QStringLiteral("a"),       QStringLiteral("gehen"),
               QStringLiteral("haus"),   QStringLiteral("s"),       QStringLiteral("fr"),
               QStringLiteral("schnell"), QStringLiteral("m"),      QStringLiteral("k"),
               QStringLiteral("ich gehe heute in die stadt"), QStringLiteral("d"), QStringLiteral("走")};

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("lookups %zu\n", appMs.size());
    std::printf("edit_to_rows_p50_ms %.3f\n", percentile(totalMs, 0.5));
    std::printf("bare_request_p50_ms %.3f\n", percentile(bareMs, 0.5));
    std::printf("bare_request_p99_ms %.3f\n", percentile(bareMs, 0.99));
    std::printf("app_p50_ms %.3f\n", percentile(appMs, 0.5));
    std::printf("app_p99_ms %.3f\n", percentile(appMs, 0.99));
    return 0;
}
