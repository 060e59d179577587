// The page of a 5,000-word wordbook, drawn offscreen against the in-process stand-in: opened with
// every entry already in the word store (no call), and with none of them there (seven calls of at
// most 800 ids); the time until the page's state is published and until its first frame with
// rows, the memory the open page holds; then the frames of scrolling the list from top to bottom.
#include "app/my_app.h"
#include "features/user/wordbooks/bloc/wordbooks_cubit.h"
#include "models/word.h"
#include "platform/app_paths.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/word_repository.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"
#include "anonymous_session.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <algorithm>
#include <memory>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)

namespace {

// Long before any cache check of the run: the cache files are always current.
const std::optional<QString> kEntriesUpdatedAt = QStringLiteral("2000-01-01T00:00:00.000Z");

namespace json = boost::json;

constexpr int kWords = 5000;

struct Scene
{
    std::unique_ptr<standin::StandinService> service;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQmlComponent> page;
    QString inStoreId;
    QString remoteId;
    std::size_t storeSize = 0;
};

Scene *g_scene = nullptr;

void waitFor(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double rssMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Headwords of German shape, upper and lower case and umlauts, so the sort has work to do.
QString headword(QRandomGenerator &random)
{
    static const QString letters = QStringLiteral("abcdefghijklmnoprstuvwzäöüß");
    QString w;
    const int length = 4 + random.bounded(8);
    for (int i = 0; i < length; ++i)
        w += letters.at(random.bounded(letters.size()));
    if (random.bounded(3) == 0)
        w[0] = w.at(0).toUpper();
    return w;
}

// kWords entries with ids "<prefix>00000"...; each a noun with one explanation and a plural.
QList<json::object> makeEntries(const QString &prefix, QRandomGenerator &random)
{
    QList<json::object> entries;
    for (int i = 0; i < kWords; ++i) {
        const QString id = QStringLiteral("%1%2").arg(prefix).arg(i, 5, 10, QLatin1Char('0'));
        const std::string w = headword(random).toStdString();
        entries.append(json::object{
            {"w", w},
            {"_id", id.toStdString()},
            {"plform", w + "en"},
            {"pl", json::array{json::object{{"POS", "NOUN"},
                                            {"gndr", "F"},
                                            {"eList", json::array{json::object{{"cn", "练习，习题；训练"}}}}}}}});
    }
    return entries;
}

QString seed(const QString &name, const QList<json::object> &entries)
{
    const QString user = g_scene->service->userIds().constLast();
    QList<QPair<QString, qint64>> words;
    const qint64 base = QDateTime::currentMSecsSinceEpoch() - 1000000;
    for (int i = 0; i < entries.size(); ++i) {
        g_scene->service->addEntry(entries.at(i));
        // Some share an instant, so the by-date order falls back to the headword.
        words.append({QString::fromStdString(std::string(entries.at(i).at("_id").as_string())), base - i / 3});
    }
    return g_scene->service->seedWordbook(user, name, words);
}

Wordbook wordbook(const QString &id)
{
    for (const Wordbook &w : MyAppState::instance().wordbooksCubit()->state().wordbooks()) {
        if (w.id() == id)
            return w;
    }
    qFatal("wordbook %s not in the list", qPrintable(id));
}

struct OpenPage
{
    QQuickItem *item = nullptr;
    QObject *viewModel = nullptr;
    double publishedMs = 0;
    double firstFrameMs = 0;
};

// Creates the page, waits until its rows are published and draws its first frame.
OpenPage open(const QString &wordbookId)
{
    QQuickItem *root = g_scene->window->contentItem();
    OpenPage page;
    const QVariantMap properties{{QStringLiteral("wordbook"), QVariant::fromValue(wordbook(wordbookId))}};
    QElapsedTimer timer;
    timer.start();
    page.item = qobject_cast<QQuickItem *>(g_scene->page->createWithInitialProperties(properties));
    page.item->setParentItem(root);
    page.item->setSize(root->size());
    page.viewModel = page.item->property("viewModel").value<QObject *>();
    auto *words = page.viewModel->property("words").value<QAbstractItemModel *>();
    waitFor([&] { return words->rowCount() == kWords; });
    page.publishedMs = double(timer.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(g_scene->window->grabWindow());
    page.firstFrameMs = double(timer.nsecsElapsed()) / 1e6;
    return page;
}

void openWordbook(benchmark::State &state, bool inStore)
{
    const QString id = inStore ? g_scene->inStoreId : g_scene->remoteId;
    double published = 0;
    double rss = 0;
    double rssOpen = 0;
    for (auto _ : state) {
        const double before = rssMb();
        const qsizetype callsBefore = g_scene->service->requestsFor(QStringLiteral("word.wordsDetails")).size();
        OpenPage page = open(id);
        published += page.publishedMs;
        const double whileOpen = rssMb();
        rssOpen = std::max(rssOpen, whileOpen);
        rss += whileOpen - before;
        state.SetIterationTime(page.firstFrameMs / 1000.0);

        state.PauseTiming();
        const qsizetype calls = g_scene->service->requestsFor(QStringLiteral("word.wordsDetails")).size() - callsBefore;
        if (calls != (inStore ? 0 : 7))
            state.SkipWithError("unexpected number of word.wordsDetails calls");
        delete page.item;
        // The store as it was before, read back from its cache file: the fetched entries leave it
        // again, so every opening fetches them.
        WordRepository::instance().loadFromCache(kEntriesUpdatedAt);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["published_ms"] = benchmark::Counter(published, benchmark::Counter::kAvgIterations);
    state.counters["rss_delta_mb"] = benchmark::Counter(rss, benchmark::Counter::kAvgIterations);
    state.counters["rss_open_mb"] = rssOpen;
}

void BM_OpenWordbookAllInStore(benchmark::State &state)
{
    openWordbook(state, true);
}

void BM_OpenWordbookNoneInStore(benchmark::State &state)
{
    openWordbook(state, false);
}

// Scrolls a flick's worth per frame (120 px, about 7,200 px/s at 60 frames per second) from the
// first row to the last, drawing every frame.
void BM_ScrollWordbook(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        OpenPage page = open(g_scene->inStoreId);
        auto *list = page.item->findChild<QQuickItem *>(QStringLiteral("wordList"));
        state.ResumeTiming();

        QList<double> frames;
        QElapsedTimer timer;
        while (!list->property("atYEnd").toBool()) {
            list->setProperty("contentY", list->property("contentY").toDouble() + 120);
            timer.start();
            benchmark::DoNotOptimize(g_scene->window->grabWindow());
            frames.append(double(timer.nsecsElapsed()) / 1e6);
        }

        state.PauseTiming();
        std::sort(frames.begin(), frames.end());
        const auto at = [&](double q) { return frames.at(std::min<qsizetype>(frames.size() - 1, qsizetype(q * frames.size()))); };
        state.counters["frames"] = double(frames.size());
        state.counters["over_16ms"] = double(std::count_if(frames.cbegin(), frames.cend(), [](double f) { return f > 16.0; }));
        state.counters["frame_p50_ms"] = at(0.5);
        state.counters["frame_p99_ms"] = at(0.99);
        state.counters["frame_max_ms"] = frames.constLast();
        delete page.item;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenWordbookAllInStore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenWordbookNoneInStore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ScrollWordbook)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    Scene scene;
    g_scene = &scene;
    scene.service = std::make_unique<standin::StandinService>();
    scene.service->listen(0);
    QTemporaryDir dir;
    AppPaths::install(std::make_unique<AppPaths>(dir.path()));
    Preferences::install(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))));
    bench::startAnonymousSession(scene.service->url());

    QRandomGenerator random(20261216);
    const QList<json::object> stored = makeEntries(QStringLiteral("s"), random);
    const QList<json::object> remote = makeEntries(QStringLiteral("r"), random);
    scene.inStoreId = seed(QStringLiteral("Im Speicher"), stored);
    scene.remoteId = seed(QStringLiteral("Vom Dienst"), remote);
    for (const json::object &entry : stored)
        WordRepository::instance().cacheWordInWordMap(Word::fromJSON(entry));
    scene.storeSize = WordRepository::instance().wordIdBriefMap().size();
    // A first cache check: the files are initialised from the store.
    WordRepository::instance().loadFromCache(kEntriesUpdatedAt);

    WordbooksCubit *list = MyAppState::instance().wordbooksCubit();
    list->loadWordbooks();
    waitFor([&] { return list->state().wordbooks().size() == 3; });

    scene.engine = std::make_unique<QQmlEngine>();
    scene.engine->addImportPath(QStringLiteral("qrc:/"));
    scene.window = std::make_unique<QQuickWindow>();
    scene.window->setColor(Qt::white);
    scene.window->resize(480, 800);
    scene.window->show();
    scene.page = std::make_unique<QQmlComponent>(
        scene.engine.get(), QUrl(QStringLiteral("qrc:/OrvaneDict/features/user/wordbooks/page/WordbookPage.qml")));
    if (scene.page->isError()) {
        qCritical() << scene.page->errors();
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
