// The cost of the three word cache files at their trim limits: saving (trim, encode, write) and
// loading (read, parse, build the entries), against a bare Boost.JSON parse and serialise and a
// QJsonDocument parse of the same bytes. The *_vs_* rows time a figure and its baseline in the
// same loop and report their ratio; ratios of rows run apart swing with the allocator's state.
#include "platform/app_paths.h"
#include "repositories/word_cache.h"
#include "repositories/word_repository.h"
#include "support/doubles/recording_feedback.h"
#include "support/unrecorded_lookups.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

namespace json = boost::json;

namespace {

// ---- Realistic entries ----

class Generator
{
public:
    std::string germanWord()
    {
        static const char *syllables[] = {"ge", "hen", "ma", "chen", "ler", "nen", "auf", "ste", "schu", "le",
                                          "stra", "ße", "frau", "kind", "zeit", "wa", "ser", "freund", "bü", "cher"};
        std::string out;
        const int n = pick(2, 4);
        for (int i = 0; i < n; ++i)
            out += syllables[pick(0, 19)];
        return out;
    }
    std::string germanText(int words)
    {
        std::string out = germanWord();
        out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
        for (int i = 1; i < words; ++i)
            out += ' ' + germanWord();
        return out + '.';
    }
    std::string chinese(int characters)
    {
        static const char *chars[] = {"猫", "在", "睡", "觉", "我", "们", "学", "习", "德", "语", "房", "子", "今",
                                      "天", "很", "好", "朋", "友", "城", "市", "时", "间", "水", "书", "孩", "的"};
        std::string out;
        for (int i = 0; i < characters; ++i)
            out += chars[pick(0, 25)];
        return out;
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

private:
    std::mt19937 m_rng{20261215};
};

json::object phrase(Generator &g, int germanWords)
{
    return {{"de", g.germanText(germanWords)}, {"cn", g.chinese(g.pick(5, 14))}};
}

json::object partOfSpeech(Generator &g, const std::string &w, bool full)
{
    static const char *pos[] = {"NOUN", "VERB", "ADJ", "ADV"};
    static const char *gender[] = {"M", "F", "N"};
    json::object p{{"POS", pos[g.pick(0, 3)]}, {"gndr", gender[g.pick(0, 2)]}, {"formLex", w + "__Subs"}};
    json::array eList;
    const int senses = full ? g.pick(2, 3) : g.pick(1, 2);
    for (int i = 0; i < senses; ++i) {
        json::object e{{"cn", g.chinese(g.pick(2, 8))}};
        if (full) {
            json::array ph, sent;
            for (int k = g.pick(2, 3); k > 0; --k)
                ph.push_back(phrase(g, g.pick(2, 4)));
            for (int k = g.pick(2, 3); k > 0; --k)
                sent.push_back(phrase(g, g.pick(6, 12)));
            e["phList"] = std::move(ph);
            e["sentList"] = std::move(sent);
        }
        eList.push_back(std::move(e));
    }
    p["eList"] = std::move(eList);
    return p;
}

WordPtr makeEntry(Generator &g, int n, bool full)
{
    std::string w = g.germanWord();
    w[0] = char(std::toupper(static_cast<unsigned char>(w[0])));
    json::object o{{"w", w},
                   {"_id", "de" + std::to_string(100000 + n)},
                   {"proun", g.germanWord()},
                   {"plform", w + "en"},
                   {"lvl", "A2"},
                   {"ttsId", "t-" + std::to_string(n)}};
    json::array pl;
    for (int i = full ? g.pick(2, 3) : g.pick(1, 2); i > 0; --i)
        pl.push_back(partOfSpeech(g, w, full));
    o["pl"] = std::move(pl);
    if (full) {
        json::array r;
        for (int i = 0; i < 3; ++i)
            r.push_back(json::object{{"de", g.germanWord()}, {"cn", g.chinese(2)}});
        o["r"] = std::move(r);
    }
    return Word::fromJSON(o);
}

// ---- The three maps at their limits, and their files ----

struct Fixture
{
    QTemporaryDir dir;
    testsupport::RecordingFeedback feedback;
    WordRepository repository{testsupport::unrecordedLookups, feedback, nullptr};
    std::array<QString, 3> paths;
    std::array<std::string, 3> bytes;
    std::array<json::value, 3> parsed;

    Fixture()
    {
        AppPaths::install(std::make_unique<AppPaths>(dir.path()));
        Generator g;
        int n = 0;
        for (std::size_t i = 0; i < WordCache::kWordIdBriefMapLimit; ++i, ++n) {
            const WordPtr w = makeEntry(g, n, false);
            repository.cacheWordInWordMap(w);
        }
        while (repository.wordWDetailsMap().size() < WordCache::kWordWDetailsMapLimit) {
            const WordPtr w = makeEntry(g, n++, true);
            if (!repository.wordWDetailsMap().contains(w->w()))
                repository.cacheWordDetails(w);
        }
        for (std::size_t i = 0; i < WordCache::kSearchResultsLimit; ++i) {
            QList<WordPtr> list;
            for (int k = 0; k < 10; ++k, ++n)
                list.append(makeEntry(g, n, false));
            repository.cacheSearchResults(QStringLiteral("text") + QString::number(i), list);
        }
        repository.saveWordIdBriefMapCache();
        repository.saveWordWDetailsMapCache();
        repository.saveSearchResultsCache();
        paths = {WordCache::filePath(WordCache::kWordIdBriefMapFile), WordCache::filePath(WordCache::kWordWDetailsMapFile),
                 WordCache::filePath(WordCache::kSearchResultsFile)};
        for (std::size_t i = 0; i < 3; ++i) {
            bytes[i] = WordCache::readFile(paths[i]).value_or(std::string());
            parsed[i] = json::parse(bytes[i]);
        }
    }

    std::size_t totalBytes() const { return bytes[0].size() + bytes[1].size() + bytes[2].size(); }
};

Fixture &fixture()
{
    static Fixture *f = new Fixture;
    return *f;
}

bool save(int file)
{
    WordRepository &r = fixture().repository;
    switch (file) {
    case 0: return r.saveWordIdBriefMapCache();
    case 1: return r.saveWordWDetailsMapCache();
    default: return r.saveSearchResultsCache();
    }
}

std::size_t load(int file)
{
    const std::string bytes = WordCache::readFile(fixture().paths[std::size_t(file)]).value_or(std::string());
    switch (file) {
    case 0: return WordCache::decodeWordIdBriefMap(bytes).size();
    case 1: return WordCache::decodeWordWDetailsMap(bytes).size();
    default: return WordCache::decodeSearchResults(bytes).size();
    }
}

// ---- The operations, each over all three files ----

void saveAll()
{
    for (int f = 0; f < 3; ++f)
        benchmark::DoNotOptimize(save(f));
}

// The save without its file: the same text into the same kind of sink as the serialise baseline.
void encodeAll()
{
    WordRepository &r = fixture().repository;
    benchmark::DoNotOptimize(WordCache::encode(r.wordIdBriefMap()));
    benchmark::DoNotOptimize(WordCache::encode(r.wordWDetailsMap()));
    benchmark::DoNotOptimize(WordCache::encode(r.searchResultsMap()));
}

void loadAll()
{
    for (int f = 0; f < 3; ++f)
        benchmark::DoNotOptimize(load(f));
}

void boostParseAll()
{
    for (const std::string &bytes : fixture().bytes)
        benchmark::DoNotOptimize(json::parse(bytes));
}

void boostSerializeAll()
{
    for (const json::value &parsed : fixture().parsed)
        benchmark::DoNotOptimize(json::serialize(parsed));
}

void qJsonParseAll()
{
    static const std::array<QByteArray, 3> bytes = [] {
        std::array<QByteArray, 3> out;
        for (std::size_t i = 0; i < 3; ++i)
            out[i] = QByteArray::fromStdString(fixture().bytes[i]);
        return out;
    }();
    for (const QByteArray &b : bytes)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(b));
}

void setBytes(benchmark::State &state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture().totalBytes()));
    state.counters["file_bytes"] = double(fixture().totalBytes());
}

// ---- Each alone ----

void BM_CacheSaveAll(benchmark::State &state)
{
    for (auto _ : state)
        saveAll();
    setBytes(state);
}

void BM_CacheLoadAll(benchmark::State &state)
{
    for (auto _ : state)
        loadAll();
    setBytes(state);

    // What the loaded maps hold on the heap, against the bytes of the files they came from.
    malloc_trim(0);
    const std::size_t before = mallinfo2().uordblks;
    {
        const WordIdBriefMap ids = WordCache::decodeWordIdBriefMap(fixture().bytes[0]);
        const WordWDetailsMap details = WordCache::decodeWordWDetailsMap(fixture().bytes[1]);
        const SearchResultsMap results = WordCache::decodeSearchResults(fixture().bytes[2]);
        const std::size_t after = mallinfo2().uordblks;
        state.counters["heap_after_load"] = double(after - before);
        state.counters["heap_per_file_byte"] = double(after - before) / double(fixture().totalBytes());
    }
}

// The argument 3 stands for all three files, as in the rows of the earlier runs.
void BM_BoostJsonParse(benchmark::State &state)
{
    for (auto _ : state)
        boostParseAll();
    setBytes(state);
}

void BM_BoostJsonSerialize(benchmark::State &state)
{
    for (auto _ : state)
        boostSerializeAll();
    setBytes(state);
}

void BM_QJsonDocumentParse(benchmark::State &state)
{
    for (auto _ : state)
        qJsonParseAll();
    setBytes(state);
}

// ---- Each figure against its baseline ----

// Runs the figure and its baseline in every iteration, in alternating order, after the same
// warm-up, so both meet the same allocator and cache state. The row's time is the figure's;
// "ratio" is the median of the per-iteration ratios, "ratio_of_sums" the ratio of the totals.
void pair(benchmark::State &state, void (*figure)(), void (*baseline)())
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [](void (*run)()) {
        const Clock::time_point start = Clock::now();
        run();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (int i = 0; i < 2; ++i) {
        figure();
        baseline();
    }
    std::vector<double> ratios;
    double figureTotal = 0, baselineTotal = 0;
    bool figureFirst = true;
    for (auto _ : state) {
        double f = 0, b = 0;
        if (figureFirst) {
            f = timed(figure);
            b = timed(baseline);
        } else {
            b = timed(baseline);
            f = timed(figure);
        }
        figureFirst = !figureFirst;
        state.SetIterationTime(f);
        figureTotal += f;
        baselineTotal += b;
        ratios.push_back(f / b);
    }
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    state.counters["ratio"] = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    state.counters["ratio_of_sums"] = figureTotal / baselineTotal;
    state.counters["baseline_ms"] = baselineTotal * 1000 / double(n);
    setBytes(state);
}

void BM_CacheLoadAll_vs_BoostJsonParse(benchmark::State &state)
{
    pair(state, loadAll, boostParseAll);
}

void BM_CacheLoadAll_vs_QJsonDocumentParse(benchmark::State &state)
{
    pair(state, loadAll, qJsonParseAll);
}

void BM_CacheSaveAll_vs_BoostJsonSerialize(benchmark::State &state)
{
    pair(state, saveAll, boostSerializeAll);
}

BENCHMARK(BM_CacheSaveAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheLoadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostJsonParse)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostJsonSerialize)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocumentParse)->Arg(3)->Unit(benchmark::kMillisecond);
void BM_CacheEncodeAll_vs_BoostJsonSerialize(benchmark::State &state)
{
    pair(state, encodeAll, boostSerializeAll);
}

BENCHMARK(BM_CacheLoadAll_vs_BoostJsonParse)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheLoadAll_vs_QJsonDocumentParse)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheSaveAll_vs_BoostJsonSerialize)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheEncodeAll_vs_BoostJsonSerialize)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

} // namespace

// Goals: load under the QJsonDocument parse and at most 1.5 times the Boost.JSON parse; save at
// most twice the Boost.JSON serialise. The standard reporters apply (--benchmark_format=json).
int main(int argc, char **argv)
{
    // glibc moves its mmap threshold up to the largest block freed so far, so one row's allocations
    // change the page faults of the next: the serialise baseline took 35 or 240 ms depending on
    // whether a save had freed a file-sized text before it. Fixed thresholds give every row the
    // same allocator, the one a long-running process settles in.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
