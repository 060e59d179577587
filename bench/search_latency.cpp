// From a keystroke in the search field to the frame that shows the new result rows, in the
// application's own window on an X display (Xvfb when none is given), against the in-process
// stand-in service. Each round types the third letter of a prefix that has 20 entries, after the
// field was left holding its first two letters with their own rows; no answer comes from the
// search-result cache. The service's time (from the request leaving to its reply arriving) is
// taken out: what is left is the application's own time, the wait for a frame before the lookup
// is sent included. Beside it a bare POST of the same body, sent in the same run.
// Last lines: app_p50_ms and app_p99_ms.
#include "app_scene.h"

#include "features/search/page/search_page_state.h"
#include "features/search/search_route.h"
#include "repositories/word_repository.h"

#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <map>

Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)

namespace {

namespace json = boost::json;

constexpr int kRounds = 120;
// Long before the cache check of the run: reloading the cache files restores the store as it was
// then, which forgets every answer looked up since.
const std::optional<QString> kEntriesUpdatedAt = QStringLiteral("2000-01-01T00:00:00.000Z");

// The service's share of a round: from the moment the client's network manager adopts a reply
// (the request leaves) to the moment the manager reports it finished, before the client sees it.
class ServiceTime : public QObject
{
public:
    QNetworkAccessManager *ignored = nullptr;
    qint64 totalNs = 0;
    qint64 firstStartNs = 0;
    qint64 lastFinishNs = 0;
    int finished = 0;

    void reset()
    {
        totalNs = 0;
        firstStartNs = 0;
        lastFinishNs = 0;
        finished = 0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && watched != ignored) {
            auto *manager = qobject_cast<QNetworkAccessManager *>(watched);
            // A reply announces itself while it is being constructed: known by its address only.
            QObject *reply = static_cast<QChildEvent *>(event)->child();
            if (manager) {
                m_started[reply] = bench::nowNs();
                if (!firstStartNs)
                    firstStartNs = m_started[reply];
                if (!m_watched.contains(manager)) {
                    m_watched.insert(manager);
                    // Connected before the client's own handler of the reply runs.
                    connect(manager, &QNetworkAccessManager::finished, this, [this](QNetworkReply *r) {
                        const auto it = m_started.find(r);
                        if (it == m_started.end())
                            return;
                        lastFinishNs = bench::nowNs();
                        totalNs += lastFinishNs - it->second;
                        ++finished;
                        m_started.erase(it);
                    });
                }
            }
        }
        return false;
    }

private:
    std::map<QObject *, qint64> m_started;
    QSet<QNetworkAccessManager *> m_watched;
};

struct Round
{
    double appMs = 0;
    double totalMs = 0;
    double waitMs = 0;
    double afterReplyMs = 0;
    // From the reply to the scene synchronisation of the frame with the rows, and that frame's
    // rendering (synchronisation to swap); frames swapped after the reply up to that one.
    double replyToSyncMs = 0;
    double renderMs = 0;
    int framesAfterReply = 0;
    double bareMs = 0;
};

bench::AppScene *g_scene = nullptr;
ServiceTime *g_service = nullptr;
QNetworkAccessManager *g_bare = nullptr;
std::vector<Round> g_rounds;
int g_leftOut = 0;
QStringList g_prefixes;

// Entries of the shapes the rows show: verbs with a forms chip, nouns with gender and plural,
// adjectives with a chip, some with two parts of speech; explanations of one and of two lines.
void addEntries(standin::StandinService &service)
{
    QRandomGenerator random(20261216);
    static const char *const cn[] = {"走，去", "房子，住宅；家", "（事情）进展；（身体）状况，情况良好或者不好的时候",
                                     "美丽的，漂亮的", "练习，习题；训练", "打开，开启（门、窗、箱子等）"};
    static const char *const genders[] = {"M", "F", "N"};
    const QString letters = QStringLiteral("abcdefghiklmnoprstuwz");
    int n = 0;
    for (const QString &prefix : std::as_const(g_prefixes)) {
        for (int i = 0; i < 24; ++i) {
            QString w = prefix;
            for (int k = 0, len = 2 + random.bounded(7); k < len; ++k)
                w += letters.at(random.bounded(letters.size()));
            const std::string id = QStringLiteral("bx%1").arg(n++, 5, 10, QLatin1Char('0')).toStdString();
            const std::string text = w.toStdString();
            const auto explanation = [&] {
                return json::array{json::object{{"cn", cn[random.bounded(6)]}}};
            };
            json::array pl;
            json::object entry{{"_id", id}};
            switch (i % 4) {
            case 0:
            case 3:
                pl.push_back(json::object{{"POS", "VERB_T"}, {"formLex", text + "en__Verb"}, {"eList", explanation()}});
                if (i % 4 == 3)
                    pl.push_back(json::object{{"POS", "ADJ"}, {"formLex", text + "end__Adj"}, {"eList", explanation()}});
                entry["w"] = text + "en";
                break;
            case 1: {
                QString noun = w;
                noun[0] = noun.at(0).toUpper();
                pl.push_back(json::object{{"POS", "NOUN"}, {"gndr", genders[random.bounded(3)]},
                                          {"formLex", noun.toStdString() + "__Subs"}, {"eList", explanation()}});
                entry["w"] = noun.toStdString();
                entry["plform"] = noun.toStdString() + "en";
                break;
            }
            default:
                pl.push_back(json::object{{"POS", "ADJ"}, {"formLex", text + "ig__Adj"}, {"eList", explanation()}});
                entry["w"] = text + "ig";
            }
            entry["pl"] = std::move(pl);
            QString error;
            if (!service.addEntry(entry, &error))
                qFatal("entry refused: %s", qPrintable(error));
        }
    }
}

SearchPageState *searchState()
{
    QQuickItem *page = g_scene->currentPage();
    return page ? page->property("pageState").value<SearchPageState *>() : nullptr;
}

QQuickItem *field()
{
    return g_scene->currentPage()->findChild<QQuickItem *>(QStringLiteral("search_text_field"));
}

// The rows of `text` are published and no frame has come for a while.
void settle(const QString &text)
{
    bench::waitFor([&] {
        SearchPageState *state = searchState();
        return state && state->searchBarText() == text && !WordRepository::instance().fetchingWordList()
               && state->rowCount() > 0;
    }, "the rows");
    // A frame has come since the probe last started watching, and none for a while: the lookup can
    // be answered before the frame of the typed letter is on screen.
    bench::waitFor([] {
        const qint64 last = g_scene->probe().lastSwapNs();
        return last > 0 && bench::nowNs() - last > 150000000;
    });
}

double bareRequestMs()
{
    const auto [sent, url] = g_scene->onService([](standin::StandinService &service) {
        return std::pair(service.requestsFor(QStringLiteral("word.lookup")).last(), service.url());
    });
    QNetworkRequest request(QUrl(url + QStringLiteral("/http")));
    for (const auto &[name, value] : sent.headers) {
        if (name.compare("host", Qt::CaseInsensitive) != 0 && name.compare("content-length", Qt::CaseInsensitive) != 0)
            request.setRawHeader(name, value);
    }
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    const qint64 start = bench::nowNs();
    QNetworkReply *reply = g_bare->post(request, sent.rawBody);
    bench::waitFor([reply] { return reply->isFinished(); });
    reply->readAll();
    const double ms = double(bench::nowNs() - start) / 1e6;
    reply->deleteLater();
    return ms;
}

void typeKey(QChar c)
{
    const auto key = Qt::Key(Qt::Key_A + (c.unicode() - 'a'));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QGuiApplication::sendEvent(&g_scene->window(), &press);
    QGuiApplication::sendEvent(&g_scene->window(), &release);
}

void BM_KeystrokeToDrawnRows(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString text = g_prefixes.at(i++ % g_prefixes.size());
        const QString start = text.left(2);
        field()->setProperty("text", start);
        field()->setProperty("cursorPosition", start.size());
        settle(start);
        WordRepository::instance().loadFromCache(kEntriesUpdatedAt);
        g_scene->probe().watch(g_scene->currentPage()->findChild<QQuickItem *>(QStringLiteral("searchResultList")));
        g_service->reset();
        state.ResumeTiming();

        const qint64 keyNs = bench::nowNs();
        typeKey(text.at(2));
        settle(text);

        state.PauseTiming();
        const std::optional<bench::FrameProbe::Frame> shown = g_scene->probe().settledFrame(keyNs);
        // Rarely, under load, the probe misses the frame; the round is left out and counted.
        if (!shown || g_service->finished != 1) {
            std::fprintf(stderr, "round left out: shown %d requests %d\n", bool(shown), g_service->finished);
            ++g_leftOut;
            state.ResumeTiming();
            state.SetIterationTime(0);
            continue;
        }
        Round round;
        round.totalMs = double(shown->swapNs - keyNs) / 1e6;
        round.appMs = double(shown->swapNs - keyNs - g_service->totalNs) / 1e6;
        round.waitMs = double(g_service->firstStartNs - keyNs) / 1e6;
        round.afterReplyMs = double(shown->swapNs - g_service->lastFinishNs) / 1e6;
        round.replyToSyncMs = double(shown->syncNs - g_service->lastFinishNs) / 1e6;
        round.renderMs = double(shown->swapNs - shown->syncNs) / 1e6;
        for (const auto &frame : g_scene->probe().frames())
            round.framesAfterReply += frame.swapNs > g_service->lastFinishNs && frame.swapNs <= shown->swapNs;
        round.bareMs = bareRequestMs();
        g_rounds.push_back(round);
        state.SetIterationTime(round.appMs / 1e3);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeystrokeToDrawnRows)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const pid_t xvfb = bench::ensureDisplay();
    QGuiApplication app(argc, argv);
    bench::nowNs();
    {
        ServiceTime service;
        QNetworkAccessManager bare;
        service.ignored = &bare;
        g_service = &service;
        g_bare = &bare;
        app.installEventFilter(&service);
        g_prefixes = {QStringLiteral("abl"), QStringLiteral("anf"), QStringLiteral("auf"), QStringLiteral("bes"),
                      QStringLiteral("ein"), QStringLiteral("ent"), QStringLiteral("ver"), QStringLiteral("zer"),
                      QStringLiteral("vor"), QStringLiteral("unt")};
        bench::AppScene scene;
        g_scene = &scene;
        scene.onService([](standin::StandinService &service) { addEntries(service); });
        SearchRoute::fadeIn();

        bench::waitFor([] { return searchState() != nullptr && !g_scene->stackBusy(); }, "the search page");
        bench::waitFor([] { return field()->hasActiveFocus(); }, "the field's focus");

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();

        std::vector<double> appMs, total, bareMs, wait, after, toSync, render, framesAfter;
        for (const Round &r : g_rounds) {
            appMs.push_back(r.appMs);
            total.push_back(r.totalMs);
            bareMs.push_back(r.bareMs);
            wait.push_back(r.waitMs);
            after.push_back(r.afterReplyMs);
            toSync.push_back(r.replyToSyncMs);
            render.push_back(r.renderMs);
            framesAfter.push_back(r.framesAfterReply);
        }
        std::printf("rounds %zu\nrounds_left_out %d\n", g_rounds.size(), g_leftOut);
        std::printf("key_to_rows_p50_ms %.3f\n", bench::percentile(total, 0.5));
        std::printf("key_to_request_p50_ms %.3f\n", bench::percentile(wait, 0.5));
        std::printf("reply_to_rows_p50_ms %.3f\n", bench::percentile(after, 0.5));
        std::printf("reply_to_sync_p50_ms %.3f\n", bench::percentile(toSync, 0.5));
        std::printf("rows_frame_render_p50_ms %.3f\n", bench::percentile(render, 0.5));
        std::printf("frames_after_reply_p50 %.0f\n", bench::percentile(framesAfter, 0.5));
        std::printf("bare_request_p50_ms %.3f\n", bench::percentile(bareMs, 0.5));
        std::printf("bare_request_p99_ms %.3f\n", bench::percentile(bareMs, 0.99));
        std::printf("app_p50_ms %.3f\n", bench::percentile(appMs, 0.5));
        std::printf("app_p99_ms %.3f\n", bench::percentile(appMs, 0.99));
        std::fflush(stdout);
        // Pages, replies and the process-wide holders refer to each other until the end: the
        // process ends here rather than take them apart.
        bench::stopDisplay(xvfb);
        std::_Exit(0);
    }
}
