// The cost of the three word cache files at their trim limits: saving (trim, encode, write) and
// loading (read, parse, build the entries), against a bare Boost.JSON parse and serialise and a
// QJsonDocument parse of the same bytes.
#include "platform/app_paths.h"
#include "repositories/word_cache.h"
#include "repositories/word_repository.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <malloc.h>

#include <array>
#include <cstdio>
#include <map>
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
    WordRepository repository{nullptr};
    std::array<QString, 3> paths;
    std::array<std::string, 3> bytes;
    std::array<json::value, 3> parsed;

    Fixture()
    {
        AppPaths::setRootForTesting(dir.path());
        Generator g;
        int n = 0;
        for (std::size_t i = 0; i < WordCache::kWordIdBriefMapLimit; ++i, ++n) {
            const WordPtr w = makeEntry(g, n, false);
            repository.wordIdBriefMap().insertOrAssign(w->id(), w);
        }
        for (std::size_t i = 0; i < WordCache::kWordWDetailsMapLimit; ++i, ++n) {
            const WordPtr w = makeEntry(g, n, true);
            repository.wordWDetailsMap().insertOrAssign(w->w() + QString::number(i), w);
        }
        for (std::size_t i = 0; i < WordCache::kSearchResultsLimit; ++i) {
            QList<WordPtr> list;
            for (int k = 0; k < 10; ++k, ++n)
                list.append(makeEntry(g, n, false));
            repository.searchResultsMap().insertOrAssign(QStringLiteral("text") + QString::number(i), list);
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

const char *kFileNames[] = {"id map", "details map", "search results", "all three"};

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

// The files a benchmark of argument `arg` covers: one, or all three for 3.
std::vector<int> filesOf(int arg)
{
    return arg == 3 ? std::vector<int>{0, 1, 2} : std::vector<int>{arg};
}

void setBytes(benchmark::State &state, int arg)
{
    std::size_t total = 0;
    for (int f : filesOf(arg))
        total += fixture().bytes[std::size_t(f)].size();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(total));
    state.counters["file_bytes"] = double(total);
    state.SetLabel(kFileNames[arg]);
}

// ---- Benchmarks ----

void BM_CacheSave(benchmark::State &state)
{
    const int file = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(save(file));
    setBytes(state, file);
}

void BM_CacheSaveAll(benchmark::State &state)
{
    for (auto _ : state)
        for (int f = 0; f < 3; ++f)
            benchmark::DoNotOptimize(save(f));
    setBytes(state, 3);
}

void BM_CacheLoad(benchmark::State &state)
{
    const int file = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(load(file));
    setBytes(state, file);
}

void BM_CacheLoadAll(benchmark::State &state)
{
    for (auto _ : state)
        for (int f = 0; f < 3; ++f)
            benchmark::DoNotOptimize(load(f));
    setBytes(state, 3);

    // What the loaded maps hold on the heap, against the bytes of the files they came from.
    malloc_trim(0);
    const std::size_t before = mallinfo2().uordblks;
    {
        WordRepository r(nullptr);
        r.wordIdBriefMap() = WordCache::decodeWordIdBriefMap(fixture().bytes[0]);
        r.wordWDetailsMap() = WordCache::decodeWordWDetailsMap(fixture().bytes[1]);
        r.searchResultsMap() = WordCache::decodeSearchResults(fixture().bytes[2]);
        const std::size_t after = mallinfo2().uordblks;
        state.counters["heap_after_load"] = double(after - before);
        state.counters["heap_per_file_byte"] = double(after - before) / double(fixture().totalBytes());
    }
}

void BM_BoostJsonParse(benchmark::State &state)
{
    const int arg = int(state.range(0));
    for (auto _ : state)
        for (int f : filesOf(arg))
            benchmark::DoNotOptimize(json::parse(fixture().bytes[std::size_t(f)]));
    setBytes(state, arg);
}

void BM_BoostJsonSerialize(benchmark::State &state)
{
    const int arg = int(state.range(0));
    for (auto _ : state)
        for (int f : filesOf(arg))
            benchmark::DoNotOptimize(json::serialize(fixture().parsed[std::size_t(f)]));
    setBytes(state, arg);
}

void BM_QJsonDocumentParse(benchmark::State &state)
{
    const int arg = int(state.range(0));
    std::array<QByteArray, 3> bytes;
    for (std::size_t i = 0; i < 3; ++i)
        bytes[i] = QByteArray::fromStdString(fixture().bytes[i]);
    for (auto _ : state)
        for (int f : filesOf(arg))
            benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes[std::size_t(f)]));
    setBytes(state, arg);
}

BENCHMARK(BM_CacheSave)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheSaveAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheLoad)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheLoadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostJsonParse)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostJsonSerialize)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocumentParse)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Prints the console report, then the ratios against the bare JSON baselines.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char *files[] = {"/0", "/1", "/2"};
        std::printf("\nfile sizes: id map %zu B, details map %zu B, search results %zu B, all %zu B\n",
                    fixture().bytes[0].size(), fixture().bytes[1].size(), fixture().bytes[2].size(),
                    fixture().totalBytes());
        std::printf("%-16s %12s %12s %12s %12s\n", "", "load/parse", "load/QJson", "save/serial", "");
        for (int i = 0; i < 4; ++i) {
            const std::string load = i == 3 ? "BM_CacheLoadAll" : std::string("BM_CacheLoad") + files[i];
            const std::string save = i == 3 ? "BM_CacheSaveAll" : std::string("BM_CacheSave") + files[i];
            const std::string arg = "/" + std::to_string(i);
            std::printf("%-16s %12.2f %12.2f %12.2f\n", kFileNames[i], ratio(load, "BM_BoostJsonParse" + arg),
                        ratio(load, "BM_QJsonDocumentParse" + arg), ratio(save, "BM_BoostJsonSerialize" + arg));
        }
        std::printf("targets: load/parse <= 3, load/QJson < 1, save/serial <= 2; heap after load <= 4 per file byte\n");
    }

private:
    double ratio(const std::string &a, const std::string &b) const
    {
        const auto x = m_times.find(a), y = m_times.find(b);
        return x == m_times.end() || y == m_times.end() || y->second == 0 ? 0 : x->second / y->second;
    }
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
