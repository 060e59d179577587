// Opening pages in the application's own window on an X display (Xvfb when none is given): the
// time from the push to the page's first frame and until it is fully shown: its slide-in is over
// and nothing in it changes any more (every delegate made, every table laid out). Every page,
// the not-found page too, is pushed the same way and slides in the same way; "content" is the
// frame from which the page's own items stopped changing, its slide left out. For the word page
// of the largest entry of the data set (its details cached), the forms page of a verb (103 forms,
// fetched once before), the page of a 5,000-word wordbook whose entries are all in the word store
// and the not-found page, pushed through the same stack in interleaved rounds. Each page's
// figures are also given as ratios to the not-found page of the same round. Then the frames of
// flicking the forms page's tables up and down.
// OV_BENCH_PAGES=word,forms,wordbook picks pages; OV_BENCH_FRAMES prints each push's frames (the
// wait before each frame's synchronisation / from it to the swap, ms); OV_BENCH_QMLDEBUG lets the
// QML profiler attach and keeps the process up for 20 s after the figures ("BENCH DONE").
#include "app_scene.h"

#include "features/user/wordbooks/bloc/wordbooks_cubit.h"
#include "models/word.h"
#include "repositories/word_repository.h"
#include "util/run_detached.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QQmlDebuggingEnabler>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <map>

Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)

namespace {

namespace json = boost::json;

constexpr int kRounds = 12;
constexpr int kWordbookWords = 5000;

bench::AppScene *g_scene = nullptr;
WordPtr g_largest;
WordPtr g_verb;
QString g_wordbookId;

struct Opened
{
    double firstFrameMs = 0;
    double contentMs = 0;
    double shownMs = 0;
    // The GUI thread's CPU time from the push to the first frame's synchronisation.
    double firstFrameCpuMs = 0;
};

// Pushes, waits until the page is complete and quiet, and reads the frames.
Opened open(const QString &path, const QVariant &arguments, const std::function<bool(QQuickItem *)> &complete)
{
    g_scene->goHome();
    QQuickItem *home = g_scene->currentPage();
    g_scene->probe().watch([] { return g_scene->currentPage(); });
    const qint64 pushNs = bench::nowNs();
    const qint64 pushCpuNs = g_scene->probe().guiCpuNs();
    NavigatorUtils::push(path, arguments);
    // When the stack tells its transition is over (polled every 2 ms).
    qint64 slidInNs = 0;
    bench::waitFor([&] {
        QQuickItem *page = g_scene->currentPage();
        if (!page || page == home)
            return false;
        if (!slidInNs && !g_scene->stackBusy())
            slidInNs = bench::nowNs();
        return slidInNs && complete(page);
    }, qPrintable(path));
    bench::waitFor([] { return bench::nowNs() - g_scene->probe().lastSwapNs() > 300000000; });
    Opened opened;
    const std::vector<bench::FrameProbe::Frame> frames = g_scene->probe().frames();
    for (const auto &frame : frames) {
        if (frame.syncNs >= pushNs && frame.root != home) {
            opened.firstFrameMs = double(frame.swapNs - pushNs) / 1e6;
            opened.firstFrameCpuMs = double(frame.guiCpuNs - pushCpuNs) / 1e6;
            break;
        }
    }
    if (qEnvironmentVariableIsSet("OV_BENCH_FRAMES")) {
        std::fprintf(stderr, "%s:", qPrintable(path));
        qint64 prev = pushNs;
        for (const auto &frame : frames) {
            if (frame.swapNs < pushNs)
                continue;
            std::fprintf(stderr, " %.1f/%.1f", double(frame.syncNs - prev) / 1e6, double(frame.swapNs - frame.syncNs) / 1e6);
            prev = frame.swapNs;
        }
        std::fprintf(stderr, " slid %.1f\n", double(slidInNs - pushNs) / 1e6);
    }
    const std::optional<bench::FrameProbe::Frame> settled = g_scene->probe().settledFrame(pushNs);
    opened.contentMs = settled ? double(settled->swapNs - pushNs) / 1e6 : 0;
    opened.shownMs = std::max(opened.contentMs, double(slidInNs - pushNs) / 1e6);
    return opened;
}

Opened openNotFound()
{
    return open(QStringLiteral("/no/such/page"), {}, [](QQuickItem *) { return true; });
}

Opened openWordPage()
{
    return open(QStringLiteral("/word"),
                QVariantMap{{QStringLiteral("word"), QVariant::fromValue(g_largest)}, {QStringLiteral("from"), QStringLiteral("SEARCH")}},
                [](QQuickItem *page) {
                    auto *viewModel = page->property("viewModel").value<QObject *>();
                    return viewModel && !viewModel->property("isLoading").toBool();
                });
}

Opened openFormsPage()
{
    const WordPosPtr pos = g_verb->pl().first();
    const QString lex = pos->lexemes().value(0);
    // As the forms chips do: the fetch starts, the page waits for it (later visits find the forms).
    runDetached(WordRepository::instance().fetchFormsForWordPosIfNeeded(pos, lex), &WordRepository::instance());
    return open(QStringLiteral("/word/forms"),
                QVariantMap{{QStringLiteral("word"), QVariant::fromValue(g_verb)},
                            {QStringLiteral("wordPos"), QVariant::fromValue(pos)},
                            {QStringLiteral("lex"), lex}},
                [](QQuickItem *page) {
                    auto *model = page->property("pageModel").value<QObject *>();
                    return model && model->property("loaded").toBool();
                });
}

Wordbook wordbook(const QString &id)
{
    for (const Wordbook &w : MyAppState::instance().wordbooksCubit()->state().wordbooks()) {
        if (w.id() == id)
            return w;
    }
    qFatal("wordbook %s not in the list", qPrintable(id));
}

Opened openWordbookPage()
{
    return open(QStringLiteral("/user/wordbooks/wordbook"), QVariant::fromValue(wordbook(g_wordbookId)),
                [](QQuickItem *page) {
                    auto *viewModel = page->property("viewModel").value<QObject *>();
                    auto *words = viewModel ? viewModel->property("words").value<QAbstractItemModel *>() : nullptr;
                    return words && words->rowCount() == kWordbookWords;
                });
}

struct Figures
{
    std::vector<double> first, content, shown, firstCpu, firstRatio, contentRatio, shownRatio, firstCpuRatio;
};
std::map<std::string, Figures> g_figures;

void BM_OpenPages(benchmark::State &state)
{
    std::vector<std::pair<std::string, std::function<Opened()>>> pages = {
        {"word", openWordPage}, {"forms", openFormsPage}, {"wordbook", openWordbookPage}};
    // OV_BENCH_PAGES=word,forms opens only those (with the not-found page).
    if (const QString only = qEnvironmentVariable("OV_BENCH_PAGES"); !only.isEmpty()) {
        const QStringList names = only.split(QLatin1Char(','));
        std::erase_if(pages, [&](const auto &page) { return !names.contains(QString::fromStdString(page.first)); });
    }
    int round = 0;
    for (auto _ : state) {
        // Alternate the order so that drift in the machine's load hits every page alike.
        const bool baselineFirst = round++ % 2 == 0;
        Opened baseline;
        if (baselineFirst)
            baseline = openNotFound();
        std::map<std::string, Opened> opened;
        for (const auto &[name, openPage] : pages)
            opened[name] = openPage();
        if (!baselineFirst)
            baseline = openNotFound();
        g_figures["notfound"].first.push_back(baseline.firstFrameMs);
        g_figures["notfound"].content.push_back(baseline.contentMs);
        g_figures["notfound"].shown.push_back(baseline.shownMs);
        g_figures["notfound"].firstCpu.push_back(baseline.firstFrameCpuMs);
        for (const auto &[name, o] : opened) {
            Figures &f = g_figures[name];
            f.first.push_back(o.firstFrameMs);
            f.content.push_back(o.contentMs);
            f.shown.push_back(o.shownMs);
            f.firstCpu.push_back(o.firstFrameCpuMs);
            f.firstCpuRatio.push_back(o.firstFrameCpuMs / baseline.firstFrameCpuMs);
            f.firstRatio.push_back(o.firstFrameMs / baseline.firstFrameMs);
            f.contentRatio.push_back(o.contentMs / baseline.contentMs);
            f.shownRatio.push_back(o.shownMs / baseline.shownMs);
        }
        state.SetIterationTime((opened.empty() ? baseline : opened.begin()->second).shownMs / 1e3);
    }
}
BENCHMARK(BM_OpenPages)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

// Flicks the forms page's tables to the end and back a few times; every frame interval counts.
void BM_FlickFormsTables(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        openFormsPage();
        QQuickItem *list = g_scene->currentPage()->findChild<QQuickItem *>(QStringLiteral("formsList"));
        g_scene->probe().watch(list);
        state.ResumeTiming();
        for (int i = 0; i < 6; ++i) {
            const double velocity = i % 2 == 0 ? -2500 : 2500;
            QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, velocity));
            bench::waitFor([list] { return !list->property("moving").toBool(); });
        }
        state.PauseTiming();
        const std::vector<bench::FrameProbe::Frame> frames = g_scene->probe().frames();
        std::vector<double> intervals;
        for (size_t k = 1; k < frames.size(); ++k) {
            intervals.push_back(double(frames[k].swapNs - frames[k - 1].swapNs) / 1e6);
            if (qEnvironmentVariableIsSet("OV_BENCH_FRAMES") && intervals.back() > 25)
                std::fprintf(stderr, "long flick frame %zu: %.1f ms (wait before sync %.1f, GUI CPU %.1f, sync to swap %.1f)\n", k,
                             intervals.back(), double(frames[k].syncNs - frames[k - 1].swapNs) / 1e6,
                             double(frames[k].guiCpuNs - frames[k - 1].guiCpuNs) / 1e6,
                             double(frames[k].swapNs - frames[k].syncNs) / 1e6);
        }
        const auto over = std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 25; });
        state.counters["frames"] = double(frames.size());
        state.counters["over_25ms"] = double(over);
        state.counters["interval_p50_ms"] = bench::percentile(intervals, 0.5);
        state.counters["interval_p99_ms"] = bench::percentile(intervals, 0.99);
        state.counters["interval_max_ms"] = intervals.empty() ? 0 : *std::max_element(intervals.begin(), intervals.end());
        std::printf("forms_flick_frames %zu\nforms_flick_over_25ms %td\nforms_flick_max_ms %.3f\n", frames.size(), over,
                    intervals.empty() ? 0 : *std::max_element(intervals.begin(), intervals.end()));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlickFormsTables)->Iterations(1)->Unit(benchmark::kMillisecond);

// The largest entry of the stand-in's data set, and the one of `headword`.
std::pair<WordPtr, WordPtr> entries(const QString &headword)
{
    QFile file(QStringLiteral(":/standin/dataset.json"));
    file.open(QIODevice::ReadOnly);
    const json::value data = json::parse(file.readAll().toStdString());
    const json::object *best = nullptr;
    const json::object *named = nullptr;
    std::size_t bestSize = 0;
    for (const json::value &entry : data.at("entries").as_array()) {
        const std::size_t size = json::serialize(entry).size();
        if (size > bestSize) {
            bestSize = size;
            best = &entry.as_object();
        }
        if (entry.at("w").as_string() == headword.toStdString())
            named = &entry.as_object();
    }
    if (!best || !named)
        qFatal("no entry %s in the data set", qPrintable(headword));
    return {Word::fromJSON(*best), Word::fromJSON(*named)};
}

// kWordbookWords nouns, each with one explanation and a plural, in a wordbook of the user.
void seedWordbook()
{
    QRandomGenerator random(20261216);
    static const QString letters = QStringLiteral("abcdefghijklmnoprstuvwzäöüß");
    QList<QPair<QString, qint64>> words;
    std::vector<json::object> entries;
    const qint64 base = QDateTime::currentMSecsSinceEpoch() - 1000000;
    for (int i = 0; i < kWordbookWords; ++i) {
        QString w;
        for (int k = 0, len = 4 + random.bounded(8); k < len; ++k)
            w += letters.at(random.bounded(letters.size()));
        if (random.bounded(3) == 0)
            w[0] = w.at(0).toUpper();
        const QString id = QStringLiteral("wb%1").arg(i, 5, 10, QLatin1Char('0'));
        const json::object entry{{"w", w.toStdString()},
                                 {"_id", id.toStdString()},
                                 {"plform", w.toStdString() + "en"},
                                 {"pl", json::array{json::object{{"POS", "NOUN"},
                                                                 {"gndr", "F"},
                                                                 {"eList", json::array{json::object{{"cn", "练习，习题；训练"}}}}}}}};
        entries.push_back(entry);
        WordRepository::instance().cacheWordInWordMap(Word::fromJSON(entry));
        words.append({id, base - i / 3});
    }
    g_wordbookId = g_scene->onService([&](standin::StandinService &service) {
        for (const json::object &entry : entries)
            service.addEntry(entry);
        return service.seedWordbook(service.userIds().constLast(), QStringLiteral("Vokabeln"), words);
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("OV_BENCH_QMLDEBUG"))
        QQmlDebuggingEnabler::enableDebugging(true);
    const pid_t xvfb = bench::ensureDisplay();
    QGuiApplication app(argc, argv);
    bench::nowNs();
    {
        bench::AppScene scene;
        g_scene = &scene;
        std::tie(g_largest, g_verb) = entries(QStringLiteral("gehen"));
        WordRepository::instance().cacheWordDetails(g_largest);
        seedWordbook();
        WordbooksCubit *list = MyAppState::instance().wordbooksCubit();
        list->loadWordbooks();
        bench::waitFor([&] { return list->state().status == NetworkStatus::succeeded; }, "the wordbooks");
        // The forms arrive with a first visit; later ones find them in the store.
        openFormsPage();
        scene.currentPage();

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();

        for (const auto &[name, f] : g_figures) {
            const char *n = name.c_str();
            std::printf("%s_first_frame_p50_ms %.3f\n%s_content_p50_ms %.3f\n%s_shown_p50_ms %.3f\n"
                        "%s_first_frame_gui_cpu_p50_ms %.3f\n", n, bench::percentile(f.first, 0.5), n,
                        bench::percentile(f.content, 0.5), n, bench::percentile(f.shown, 0.5), n,
                        bench::percentile(f.firstCpu, 0.5));
            std::printf("%s_first_frame_gui_cpu_min_ms %.3f\n", n, *std::min_element(f.firstCpu.begin(), f.firstCpu.end()));
            if (!f.shownRatio.empty())
                std::printf("%s_first_frame_ratio %.3f\n%s_content_ratio %.3f\n%s_shown_ratio %.3f\n"
                            "%s_first_frame_gui_cpu_ratio %.3f\n", n, bench::percentile(f.firstRatio, 0.5), n,
                            bench::percentile(f.contentRatio, 0.5), n, bench::percentile(f.shownRatio, 0.5), n,
                            bench::percentile(f.firstCpuRatio, 0.5));
        }
        std::fflush(stdout);
        if (qEnvironmentVariableIsSet("OV_BENCH_QMLDEBUG")) {
            std::fprintf(stderr, "BENCH DONE\n");
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // Pages, replies and the process-wide holders refer to each other until the end: the
        // process ends here rather than take them apart.
        bench::stopDisplay(xvfb);
        std::_Exit(0);
    }
}
