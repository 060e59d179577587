// The word repository's cache files: trims, the freshness rule, broken files and atomic writes.
#include "models/iso_time.h"
#include "support/doubles/settable_time_source.h"
#include "util/json_format_error.h"
#include "platform/app_lifecycle.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "repositories/word_cache.h"
#include "repositories/word_repository.h"
#include "models/revision.h"
#include "support/doubles/interrupted_cache_files.h"
#include "support/doubles/recording_feedback.h"
#include "support/unrecorded_lookups.h"
#include "support/record_json_generator.h"
#include "util/json_format_error.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <memory>

namespace json = boost::json;

namespace {

// The preference holding the cache time. loadFromCache compares it with the entries' update time
// to decide whether to load the files or initialise them.
const QString kCacheTimeKey = QStringLiteral("firstUpdatedWordMapsCacheAt");

// A minimal record with an empty "pl". "_id" is set only when given, so passing nullopt makes an
// entry without an id, which the id map keeps under an absent key.
WordPtr entry(const QString &w, std::optional<QString> id)
{
    json::object o{{"w", w.toStdString()}, {"pl", json::array{}}};
    if (id)
        o["_id"] = id->toStdString();
    return Word::fromJSON(o);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A missing or unopenable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed QVERIFY here records the failure and returns only from this helper; the calling
    // test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Works for maps keyed by QString and by optional<QString>. An absent key is listed as "<absent>",
// so entries without an id still appear in the in-memory lists.
template<typename Map>
QStringList keysOf(const Map &map)
{
    QStringList out;
    for (const auto &[key, value] : map) {
        if constexpr (std::is_same_v<std::decay_t<decltype(key)>, QString>)
            out << key;
        else
            out << key.value_or(QStringLiteral("<absent>"));
    }
    return out;
}

// The range is half-open: numbered("k", 1000, 5001) gives k1000 to k5000, that is 4001 keys.
QStringList numbered(const QString &prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i < to; ++i)
        out << prefix + QString::number(i);
    return out;
}

// The enumerator values index kFileNames and the arrays of loaded keys, so their order must match.
enum Which { IdMap, DetailsMap, SearchMap };

const QString kFileNames[] = {WordCache::kWordIdBriefMapFile, WordCache::kWordWDetailsMapFile, WordCache::kSearchResultsFile};

// The three files in the form an earlier writer may have left them: valid, but not the bytes this
// one writes, so any rewrite shows.
const QByteArray kLooseFiles[] = {
    "{ \"f1\": {\"w\": \"fromFile\", \"_id\": \"f1\", \"pl\": [], \"cachedAt\": \"2026-12-01T08:00:00.000\"} }\n",
    "{ \"fromFile\": {\"w\": \"fromFile\", \"_id\": \"f1\", \"pl\": [], \"cachedAt\": \"2026-12-01T08:00:00.000\"} }\n",
    "{ \"from\": [ {\"w\": \"fromFile\", \"_id\": \"f1\", \"pl\": [], \"cachedAt\": \"2026-12-01T08:00:00.000\"} ] }\n"};

// The text the earlier writer made: one document tree per entry, serialised.
template<typename Map, typename KeyText, typename ValueJson>
std::string treeEncoded(const Map &map, KeyText keyText, ValueJson valueJson)
{
    // A boost::json::object keeps its keys in insertion order, and assigning an existing key
    // replaces its value in place, so the output follows the map's order.
    json::object out;
    for (const auto &[key, value] : map) {
        // A key for which keyText gives nullopt is skipped, the same way an entry without an id is
        // left out of the id file.
        if (const std::optional<QString> text = keyText(key))
            out[text->toStdString()] = valueJson(value);
    }
    return json::serialize(out);
}

json::value listJson(const QList<WordPtr> &list)
{
    // The list becomes a JSON array holding each word's toJson in list order; an empty list
    // becomes [].
    json::array out;
    for (const WordPtr &w : list)
        out.push_back(w->toJson());
    return out;
}

// Generated entries, the readable ones, under generated keys.
QList<WordPtr> generatedEntries(testsupport::RecordJsonGenerator &generator, int count)
{
    QList<WordPtr> out;
    // Loops until count entries parse. Generated text rejected with JsonFormatError is dropped,
    // and any other exception escapes to the test.
    while (out.size() < count) {
        try {
            out.append(Word::fromJSON(json::parse(generator.entry())));
        } catch (const JsonFormatError &) {
        }
    }
    return out;
}

QString keyText(testsupport::RecordJsonGenerator &generator, int i)
{
    // The generator's text must parse to a JSON string. The loop index is appended to it to make
    // the keys differ from one another.
    const json::value text = json::parse(generator.text());
    return QString::fromUtf8(text.as_string().data(), qsizetype(text.as_string().size())) + QString::number(i);
}

// A file's entries as read through its parsed document, written out again; "refused" when the
// document's entries are refused.
std::string documentRead(const std::string &file, Which which)
{
    try {
        // The whole text is parsed into a document first; as_object throws if the top level is not
        // an object. Any exception on the way turns the result into "refused".
        const json::object top = json::parse(file).as_object();
        if (which == SearchMap) {
            SearchResultsMap map;
            for (const json::key_value_pair &kv : top) {
                QList<WordPtr> list;
                // as_array throws on a value that is not an array, so a search entry holding an
                // object or a number refuses the whole file.
                for (const json::value &element : kv.value().as_array())
                    list.append(Word::fromJSON(element));
                // insertOrAssign keeps a repeated file key at the place of its first occurrence
                // with the value of its last, as the map does elsewhere.
                map.insertOrAssign(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), list);
            }
            // Re-encoding with WordCache::encode puts both readings into the same text form, so
            // they compare as strings.
            return WordCache::encode(map);
        }
        WordWDetailsMap map;
        for (const json::key_value_pair &kv : top)
            map.insertOrAssign(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), Word::fromJSON(kv.value()));
        return WordCache::encode(map);
    } catch (const std::exception &) {
        return "refused";
    }
}

// The same file as the cache decoders read it.
std::string decoded(const std::string &file, Which which)
{
    try {
        // Details files go through decodeWordWDetailsMap and search files through
        // decodeSearchResults. A thrown exception is reported as "refused", the same marker
        // documentRead uses.
        return which == SearchMap ? WordCache::encode(WordCache::decodeSearchResults(file))
                                  : WordCache::encode(WordCache::decodeWordWDetailsMap(file));
    } catch (const std::exception &) {
        return "refused";
    }
}

} // namespace

class TstWordCache : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Each test gets a fresh store; stores are never deleted, like the process-wide one.
    WordRepository *m_repo = nullptr;
    // One feedback object is kept for the whole case and passed to every repository the tests
    // create.
    testsupport::RecordingFeedback m_feedback;
    // Set as the clock in init. An initialisation stores this moment as the cache time, and
    // round-trip entries use it as their cachedAt.
    const QDateTime m_now = QDateTime(QDate(2026, 12, 15), QTime(9, 30));

    WordRepository &repo() { return *m_repo; }
    QString path(const QString &fileName) { return WordCache::filePath(fileName); }

    // One entry "fromFile" in each of the three files.
    void seedFiles()
    {
        WordIdBriefMap ids;
        ids.insertOrAssign(QStringLiteral("f1"), entry(QStringLiteral("fromFile"), QStringLiteral("f1")));
        WordWDetailsMap details;
        details.insertOrAssign(QStringLiteral("fromFile"), entry(QStringLiteral("fromFile"), QStringLiteral("f1")));
        SearchResultsMap results;
        results.insertOrAssign(QStringLiteral("from"), {entry(QStringLiteral("fromFile"), QStringLiteral("f1"))});
        // Written through the cache's own writer, so these files hold this writer's bytes, unlike
        // seedLooseFiles.
        QVERIFY(WordCache::writeFile(path(WordCache::kWordIdBriefMapFile), WordCache::encode(ids)));
        QVERIFY(WordCache::writeFile(path(WordCache::kWordWDetailsMapFile), WordCache::encode(details)));
        QVERIFY(WordCache::writeFile(path(WordCache::kSearchResultsFile), WordCache::encode(results)));
    }

    void seedLooseFiles()
    {
        // Writes kLooseFiles as they are. They decode to the same entries as seedFiles but differ
        // in bytes from what encode writes, so any rewrite shows.
        for (int i = 0; i < 3; ++i)
            writeAll(path(kFileNames[i]), kLooseFiles[i]);
    }

    QList<QByteArray> fileBytes()
    {
        QList<QByteArray> out;
        for (const QString &name : kFileNames)
            out << readAll(path(name));
        return out;
    }

    // The cache check of a sign-in: the files are fresh and are loaded.
    void loadFreshFiles()
    {
        // The stored time is a day after the entries' update time, which the freshness rows show
        // leads to a load.
        Preferences::instance().setString(kCacheTimeKey, QStringLiteral("2026-12-02T00:00:00.000"));
        repo().loadFromCache(std::optional(QStringLiteral("2026-12-01T00:00:00.000Z")));
    }

    // The cache check of a first start: the files are initialised from the maps.
    void initialiseFiles() { repo().loadFromCache(std::optional(QStringLiteral("2026-12-01T00:00:00.000Z"))); }

    // One entry "inMemory" in each of the three maps.
    void seedMemory()
    {
        const WordPtr w = entry(QStringLiteral("inMemory"), QStringLiteral("m1"));
        // Puts the same word into all three maps; the search results list holds it under the text
        // "in".
        repo().cacheWordInWordMap(w);
        repo().cacheWordDetails(w);
        repo().cacheSearchResults(QStringLiteral("in"), {w});
    }

    QStringList fileKeys(Which which)
    {
        switch (which) {
        case IdMap:
            // Reads the file as it is on disk through the cache decoders, so it shows what a later
            // run would load.
            return keysOf(WordCache::decodeWordIdBriefMap(readAll(path(WordCache::kWordIdBriefMapFile)).toStdString()));
        case DetailsMap:
            return keysOf(WordCache::decodeWordWDetailsMap(readAll(path(WordCache::kWordWDetailsMapFile)).toStdString()));
        default:
            return keysOf(WordCache::decodeSearchResults(readAll(path(WordCache::kSearchResultsFile)).toStdString()));
        }
    }

    // The same synchronous aboutToQuit emission as in the cache-run tests; connected repositories
    // save before the next line.
    static void quit() { QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection)); }

    QStringList memoryKeys(Which which)
    {
        switch (which) {
        // Reads the live maps, including keys a save would leave out of the file, such as absent
        // ids.
        case IdMap: return keysOf(repo().wordIdBriefMap());
        case DetailsMap: return keysOf(repo().wordWDetailsMap());
        default: return keysOf(repo().searchResultsMap());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Local time two hours east of UTC, without summer time.
        qputenv("TZ", "TST-02:00");
        // tzset makes the C library take the TZ just set, so local-time conversions in this
        // process use the fixed +2 offset.
        tzset();
        // 7200 seconds is two hours. The tests stop here if the platform does not honour the TZ
        // value.
        QCOMPARE(QDateTime(QDate(2026, 12, 1), QTime(10, 0)).offsetFromUtc(), 7200);
    }

    void init()
    {
        // A fresh temporary folder per test, so files and preferences never carry over between
        // tests.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        AppPaths::install(std::make_unique<AppPaths>(m_dir->path()));
        Preferences::install(std::make_unique<Preferences>(m_dir->filePath(QStringLiteral("prefs.ini"))));
        // Fixes the clock to m_now so an initialisation writes a known cache time.
        testsupport::setClock(m_now);
        // The repository gets no parent and is never deleted. cleanup only disposes it.
        m_repo = new WordRepository(testsupport::unrecordedLookups, m_feedback, nullptr);
    }

    void cleanup()
    {
        // The repository is disposed before AppPaths and Preferences are uninstalled, while it can
        // still reach them.
        m_repo->dispose();
        testsupport::setClock(std::nullopt);
        AppPaths::install(nullptr);
        Preferences::install(nullptr);
    }

    // ---- Trims ----

    void savesTrimMemoryAndFile_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("kept");
        // The id map holds up to 5000 entries. At 5001, the oldest 1000 go, leaving k1000 to
        // k5000.
        QTest::newRow("5000 ids kept") << int(IdMap) << 5000 << numbered(QStringLiteral("k"), 0, 5000);
        QTest::newRow("5001 ids drop the oldest 1000") << int(IdMap) << 5001 << numbered(QStringLiteral("k"), 1000, 5001);
        QTest::newRow("1000 headwords kept") << int(DetailsMap) << 1000 << numbered(QStringLiteral("k"), 0, 1000);
        // The details map holds up to 1000 entries; at 1001, the oldest 500 go, leaving k500 to
        // k1000.
        QTest::newRow("1001 headwords drop the oldest 500") << int(DetailsMap) << 1001 << numbered(QStringLiteral("k"), 500, 1001);
        QTest::newRow("1000 texts kept") << int(SearchMap) << 1000 << numbered(QStringLiteral("k"), 0, 1000);
        // The search results trim the other way: at 1001 texts, the oldest 500 are kept and the
        // newest 501 go.
        QTest::newRow("1001 texts keep the oldest 500") << int(SearchMap) << 1001 << numbered(QStringLiteral("k"), 0, 500);
    }

    void savesTrimMemoryAndFile()
    {
        QFETCH(int, which);
        QFETCH(int, count);
        QFETCH(QStringList, kept);
        // The files must have been initialised first; a run without that cache check writes
        // nothing, as runWithoutCacheCheckLeavesTheFiles shows.
        initialiseFiles();
        for (int i = 0; i < count; ++i) {
            const QString key = QStringLiteral("k") + QString::number(i);
            // The details map is keyed by headword, so there the headword is the key. The id map
            // uses the id, and the search map uses the search text with its own list.
            const WordPtr w = entry(which == DetailsMap ? key : QStringLiteral("w") + QString::number(i), key);
            if (which == IdMap)
                repo().cacheWordInWordMap(w);
            else if (which == DetailsMap)
                repo().cacheWordDetails(w);
            else
                repo().cacheSearchResults(key, {w});
        }
        // Replacing a value keeps the key's place: k0 stays the oldest.
        if (which == IdMap)
            repo().cacheWordInWordMap(entry(QStringLiteral("again"), QStringLiteral("k0")));
        // Suspension both trims the maps and saves them, so both the memory keys and the file keys
        // are checked.
        repo().didChangeAppLifecycleState(Qt::ApplicationSuspended);
        QCOMPARE(memoryKeys(Which(which)), kept);
        QCOMPARE(fileKeys(Which(which)), kept);
    }

    // ---- Freshness ----

    void freshnessDecidesLoadOrInitialise_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entriesUpdatedAt");
        QTest::addColumn<QString>("outcome");
        // A null QString marks a value that is not set at all; the test tells it apart from an
        // empty one with isNull.
        const QString none;
        QTest::newRow("stored later") << QStringLiteral("2026-12-02T00:00:00.000") << QStringLiteral("2026-12-01T00:00:00.000Z") << "load";
        // Stored 02:00 local at +2 is 00:00 UTC, exactly the update time, and an equal time counts
        // as stale.
        QTest::newRow("same instant is stale") << QStringLiteral("2026-12-01T02:00:00.000") << QStringLiteral("2026-12-01T00:00:00.000Z") << "init";
        // 10:00 at +2 is 08:00 UTC. That is after 07:59 UTC, so the files load; against 08:01 UTC
        // they are stale and get initialised.
        QTest::newRow("10:00 at +2 after 07:59 UTC") << QStringLiteral("2026-12-01T10:00:00.000") << QStringLiteral("2026-12-01T07:59:00.000Z") << "load";
        QTest::newRow("10:00 at +2 before 08:01 UTC") << QStringLiteral("2026-12-01T10:00:00.000") << QStringLiteral("2026-12-01T08:01:00.000Z") << "init";
        // One microsecond after the update time is enough to load, so the comparison is not cut
        // off at milliseconds.
        QTest::newRow("finer than milliseconds") << QStringLiteral("2026-12-01T02:00:00.000001") << QStringLiteral("2026-12-01T00:00:00.000Z") << "load";
        QTest::newRow("stored earlier") << QStringLiteral("2026-11-30T00:00:00.000") << QStringLiteral("2026-12-01T00:00:00.000Z") << "init";
        QTest::newRow("no stored time") << none << QStringLiteral("2026-12-01T00:00:00.000Z") << "init";
        QTest::newRow("no stored time, no update time") << none << none << "init";
        // Without an update time, a valid stored time makes loadFromCache do nothing. The memory
        // keeps "m1", the files keep "f1", and the preference is not changed.
        QTest::newRow("no update time") << QStringLiteral("2026-12-02T00:00:00.000") << none << "nothing";
        QTest::newRow("update time unreadable") << QStringLiteral("2026-12-02T00:00:00.000") << QStringLiteral("soon") << "nothing";
        // Unreadable, it is as none: the files are made afresh instead of left unread for good.
        QTest::newRow("stored time unreadable") << QStringLiteral("yesterday") << QStringLiteral("2026-12-01T00:00:00.000Z") << "init";
        QTest::newRow("stored time unreadable, no update time") << QStringLiteral("yesterday") << none << "init";
    }

    void freshnessDecidesLoadOrInitialise()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entriesUpdatedAt);
        QFETCH(QString, outcome);
        seedFiles();
        // Files and memory hold different entries, so the outcome shows. Load puts the file
        // entries in memory, init writes the memory entries to the files, and nothing leaves both
        // as they were.
        seedMemory();
        if (!stored.isNull())
            Preferences::instance().setString(kCacheTimeKey, stored);

        repo().loadFromCache(entriesUpdatedAt.isNull() ? std::nullopt : std::optional(entriesUpdatedAt));

        const QStringList fromFile{QStringLiteral("f1")};
        const QStringList inMemory{QStringLiteral("m1")};
        const QStringList expectMemory = outcome == QLatin1String("load") ? fromFile : inMemory;
        const QStringList expectFile = outcome == QLatin1String("init") ? inMemory : fromFile;
        QCOMPARE(memoryKeys(IdMap), expectMemory);
        QCOMPARE(fileKeys(IdMap), expectFile);
        QCOMPARE(keysOf(repo().wordWDetailsMap()),
                 outcome == QLatin1String("load") ? QStringList{QStringLiteral("fromFile")} : QStringList{QStringLiteral("inMemory")});
        QCOMPARE(fileKeys(SearchMap), outcome == QLatin1String("init") ? QStringList{QStringLiteral("in")} : QStringList{QStringLiteral("from")});
        // An initialisation stores m_now in the clock's local ISO form; the other outcomes leave
        // the stored value, or its absence, as it was.
        const std::optional<QString> time = Preferences::instance().getString(kCacheTimeKey);
        if (outcome == QLatin1String("init"))
            QCOMPARE(time, std::optional(IsoTime::format(m_now)));
        else
            QCOMPARE(time, stored.isNull() ? std::nullopt : std::optional(stored));
    }

    void settingsWithoutGlobalChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("initialised");
        // A JSON settings document is passed instead of a time. With no "global" object, nothing
        // is initialised: no cache time is stored and no id file is made.
        QTest::newRow("no global") << QByteArray("{}") << false;
        QTest::newRow("global not an object") << QByteArray("{\"global\":5}") << false;
        // A "global" object without the time counts like a missing update time with no stored
        // time, which initialises, consistent with the row "no stored time, no update time".
        QTest::newRow("global without the time") << QByteArray("{\"global\":{}}") << true;
    }

    void settingsWithoutGlobalChangeNothing()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, initialised);
        seedMemory();
        repo().loadFromCache(json::parse(settings.toStdString()));
        QCOMPARE(Preferences::instance().contains(kCacheTimeKey), initialised);
        QCOMPARE(QFile::exists(path(WordCache::kWordIdBriefMapFile)), initialised);
    }

    // ---- Broken files ----

    void brokenFileEmptiesOnlyItsMap_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QByteArray>("content"); // null: the file is missing
        // Each row breaks a single file in its own way, from malformed JSON to a wrong value type;
        // a null content means the file is removed.
        QTest::newRow("search results not JSON") << int(SearchMap) << QByteArray("{\"from\": [");
        QTest::newRow("search results hold an object") << int(SearchMap) << QByteArray("{\"from\": {\"w\": \"x\", \"pl\": []}}");
        QTest::newRow("search result list with a number") << int(SearchMap) << QByteArray("{\"from\": [1]}");
        QTest::newRow("id map missing") << int(IdMap) << QByteArray();
        QTest::newRow("id map an array") << int(IdMap) << QByteArray("[]");
        QTest::newRow("details entry invalid") << int(DetailsMap) << QByteArray("{\"fromFile\": {\"w\": 3, \"pl\": []}}");
        QTest::newRow("details empty file") << int(DetailsMap) << QByteArray("");
    }

    void brokenFileEmptiesOnlyItsMap()
    {
        QFETCH(int, which);
        QFETCH(QByteArray, content);
        seedFiles();
        seedMemory();
        const QString names[] = {WordCache::kWordIdBriefMapFile, WordCache::kWordWDetailsMapFile, WordCache::kSearchResultsFile};
        const QString broken = path(names[which]);
        if (content.isNull())
            QVERIFY(QFile::remove(broken));
        else
            writeAll(broken, content);
        // A fresh stored time, so the load path is taken and each file is read.
        Preferences::instance().setString(kCacheTimeKey, QStringLiteral("2026-12-02T00:00:00.000"));
        repo().loadFromCache(std::optional(QStringLiteral("2026-12-01T00:00:00.000Z")));

        const QStringList loaded[] = {{QStringLiteral("f1")}, {QStringLiteral("fromFile")}, {QStringLiteral("from")}};
        // Only the map of the broken file ends up empty; the other two still load their seeded
        // entries.
        for (int w : {int(IdMap), int(DetailsMap), int(SearchMap)})
            QCOMPARE(memoryKeys(Which(w)), w == which ? QStringList() : loaded[w]);
        // The broken file is left as it was for the next save to replace.
        QCOMPARE(QFile::exists(broken), !content.isNull());
    }

    // ---- Reading ----

    // The decoders read the text as it streams in; they must take and build what the parsed
    // document gives, and refuse what it refuses. Files of one to four generated entries, now and
    // then malformed, under keys that repeat.
    void decodersAgreeWithTheParsedDocument()
    {
        testsupport::RecordJsonGenerator generator(31);
        // Counts the files, of both kinds, that the reference reading accepts. 1500 rounds make
        // 3000 files, and the bounds of 300 and 2700 require between 10% and 90% of them to be
        // readable.
        int readable = 0;
        for (int i = 0; i < 1500; ++i) {
            std::string details = "{", results = "{";
            for (int n = generator.pick(1, 4); n > 0; --n) {
                // Keys are single letters picked from a small range, so repeated file keys are
                // common.
                const std::string key = "\"" + std::string(1, char('a' + generator.pick(0, 2))) + "\":";
                const std::string first = generator.entry();
                // The same generated entry is both the details value and the first element of the
                // results list; the list then gets 0 to 2 more entries.
                details += (details.size() > 1 ? "," : "") + key + first;
                results += (results.size() > 1 ? "," : "") + key + "[" + first;
                for (int k = generator.pick(0, 2); k > 0; --k)
                    results += "," + generator.entry();
                results += "]";
            }
            details += "}";
            results += "}";
            for (const auto &[file, which] : {std::pair{details, DetailsMap}, std::pair{results, SearchMap}}) {
                const std::string expected = documentRead(file, which);
                readable += expected != "refused";
                // The cache decoder must give exactly the reference text, or "refused" where the
                // reference refuses.
                QCOMPARE(QString::fromStdString(decoded(file, which)), QString::fromStdString(expected));
            }
        }
        // Both outcomes are met.
        QVERIFY2(readable > 300 && readable < 2700, qPrintable(QString::number(readable)));
    }

    void decodersSettleRepeatedKeysAndLongTexts_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("readable");
        const QByteArray longText = "\\n" + QByteArray(9000, 'a') + "\\u00e4\\t" + QByteArray(9000, 'b') + "\\\"";
        // In each row, readable says whether the reference reading accepts the file; the decoder
        // must then agree with that reading exactly.
        QTest::newRow("refused text repeated validly") << QByteArray(R"({"k":{"w":1,"w":"a","pl":[]}})") << true;
        QTest::newRow("valid text repeated as refused") << QByteArray(R"({"k":{"w":"a","pl":[],"w":null}})") << false;
        QTest::newRow("refused parts of speech repeated validly")
            << QByteArray(R"({"k":{"w":"a","pl":[{"sourceC":1.5}],"pl":[{"POS":"NOUN","sourceC":2}]}})") << true;
        QTest::newRow("repeated keys in related entries")
            << QByteArray(R"({"k":{"w":"a","pl":[],"r":[{"x":1,"y":2,"x":3}],"r":[{"x":1,"x":[2,{"z":null}]}]}})") << true;
        QTest::newRow("repeated file keys")
            << QByteArray(R"({"k":{"w":"a","pl":[]},"j":{"w":"b","pl":[]},"k":{"w":"c","pl":[]}})") << true;
        QTest::newRow("refused entry repeated validly")
            << QByteArray(R"({"k":{"w":1,"pl":[]},"j":{"w":"b","pl":[]},"k":{"w":"c","pl":[]}})") << true;
        QTest::newRow("unknown keys hold record keys")
            << QByteArray(R"({"k":{"w":"a","x":{"pl":3,"w":[{"w":1}]},"pl":[{"y":[{}],"eList":[{"z":{"cn":1},"cn":"c","phList":[{"q":[1],"de":"d"}]}]}]}})")
            << true;
        QTest::newRow("long texts with escapes")
            << "{\"" + longText + "\":{\"w\":\"" + longText + "\",\"" + longText + "\":1,\"pl\":[],\"r\":[\"" + longText + "\"]}}"
            << true;
        // A text cut off after a refused entry is refused as a whole.
        QTest::newRow("text broken after a refused entry") << QByteArray(R"({"k":{"w":1,"pl":[]},"j":)") << false;
        // Text after the closing brace, and an entry that is not an object, both refuse the file.
        QTest::newRow("text after the object") << QByteArray(R"({"k":{"w":"a","pl":[]}} x)") << false;
        QTest::newRow("entry not an object") << QByteArray(R"({"k":{"w":"a","pl":[]},"j":[]})") << false;
    }

    void decodersSettleRepeatedKeysAndLongTexts()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, readable);
        const std::string expected = documentRead(file.toStdString(), DetailsMap);
        // First confirms the reference reading itself matches the expectation of the row; the
        // decoder is then checked against it.
        QCOMPARE(expected != "refused", readable);
        QCOMPARE(QString::fromStdString(decoded(file.toStdString(), DetailsMap)), QString::fromStdString(expected));
    }

    // ---- Writing ----

    // A number keeps its value through a save and a reload: exactly the double its text stands
    // for, and never a NaN, which would make the saved file unreadable.
    void numbersReadBackAsWritten_data()
    {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<double>("value");
        // A value that needs all 17 significant digits to round-trip.
        QTest::newRow("last digit") << QByteArray("1.1111111111111131E17") << 1.1111111111111131E17;
        // An exponent far beyond the double range on a zero still means 0, and must not read as
        // infinity or NaN.
        QTest::newRow("zero with a large exponent") << QByteArray("0e400") << 0.0;
    }
    void numbersReadBackAsWritten()
    {
        QFETCH(QByteArray, number);
        QFETCH(double, value);
        const std::string file = "{\"x\": {\"w\": \"x\", \"pl\": [], \"r\": [" + number.toStdString() + "]}}";
        std::string text = file;
        // The second round decodes what encode wrote in the first, so the saved text, too, reads
        // back as the same double.
        for (int round = 0; round < 2; ++round) {
            const WordWDetailsMap map = WordCache::decodeWordWDetailsMap(text);
            QCOMPARE(map.size(), std::size_t(1));
            for (const auto &[key, word] : map)
                // In full: QCOMPARE on doubles forgives the last digits.
                QCOMPARE(QString::number(word->toJson().at("r").at(0).as_double(), 'g', 17),
                         QString::number(value, 'g', 17));
            // Re-encoding the decoded map gives the text for the next round.
            text = WordCache::encode(map);
        }
    }

    void interruptedSaveLeavesTheFormerFileWhole()
    {
        seedFiles();
        const QString file = path(WordCache::kWordIdBriefMapFile);
        const QByteArray before = readAll(file);
        // The test sets on this object the file whose write is to be cut off, and reads from it
        // the paths of what that write left behind.
        auto files = std::make_shared<InterruptedCacheFiles>();
        files->interrupt = WordCache::kWordIdBriefMapFile;
        // A separate repository using these files. It is disposed at the end and, like m_repo,
        // never deleted.
        WordRepository &interrupted = *new WordRepository(testsupport::unrecordedLookups, m_feedback, nullptr, files);
        interrupted.cacheWordInWordMap(entry(QStringLiteral("inMemory"), QStringLiteral("m1")));
        // The save reports failure, the former file is unchanged byte for byte, and exactly one
        // leftover exists on disk.
        QVERIFY(!interrupted.saveWordIdBriefMapCache());
        QCOMPARE(readAll(file), before);
        QCOMPARE(files->leftovers.size(), 1);
        QVERIFY(QFile::exists(files->leftovers[0]));

        // The map still differs from its file, so the next lifecycle save writes it, and clears
        // what the interrupted write left beside it.
        files->interrupt.reset();
        // The quit makes a repository save: the id file now holds "m1" and the leftover is gone.
        quit();
        QCOMPARE(fileKeys(IdMap), QStringList{QStringLiteral("m1")});
        QVERIFY(!QFile::exists(files->leftovers[0]));
        // The listing includes hidden entries, so a temporary with a leading dot would still be
        // counted; only one file with "wordIdBriefMap" in its name may remain.
        QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("wordIdBriefMap")).size(), 1);
        interrupted.dispose();
    }

    void filesAreOwnerOnlyInTheApplicationsFolder()
    {
        initialiseFiles();
        seedMemory();
        repo().didChangeAppLifecycleState(Qt::ApplicationSuspended);
        const QString file = path(WordCache::kSearchResultsFile);
        // The file lies inside AppPaths' temporary folder, matching on the folder plus a separator
        // so that a sibling folder with a longer name does not pass.
        QVERIFY(file.startsWith(AppPaths::instance().temporaryDir() + QLatin1Char('/')));
        // Removing the user and owner read and write bits must leave nothing, so any group, other
        // or execute bit fails the check.
        QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
                 QFileDevice::Permissions());
    }

    void entryWithoutIdIsLeftOutOfTheFile()
    {
        repo().cacheWordInWordMap(entry(QStringLiteral("A"), QStringLiteral("a")));
        repo().cacheWordInWordMap(entry(QStringLiteral("noId"), std::nullopt));
        repo().cacheWordInWordMap(entry(QStringLiteral("B"), QStringLiteral("b")));
        // Saving directly, without a cache check or lifecycle event, still writes the file.
        QVERIFY(repo().saveWordIdBriefMapCache());
        QCOMPARE(fileKeys(IdMap), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        // The entry without an id stays in memory under an absent key, in its insertion place, but
        // is left out of the file.
        QCOMPARE(memoryKeys(IdMap), (QStringList{QStringLiteral("a"), QStringLiteral("<absent>"), QStringLiteral("b")}));
    }

    // The map keeps first-insertion order, replaces in place, tells an absent key from an empty
    // one, finds every key again after a trim, and a copy changes apart from its original.
    void orderedMapKeepsOrderAndKeys()
    {
        // With optional<QString> keys, nullopt and an empty QString are two distinct keys.
        InsertionOrderedMap<std::optional<QString>, int> map;
        map.insertOrAssign(QStringLiteral("a"), 1);
        map.insertOrAssign(std::nullopt, 2);
        map.insertOrAssign(QString(), 3);
        map.insertOrAssign(QStringLiteral("b"), 4);
        // Reassigning "a" keeps it at index 0 with the new value 5. insertIfAbsent on "b", which
        // is present, returns false and leaves 4, so the size stays 4: a, nullopt, "", b.
        map.insertOrAssign(QStringLiteral("a"), 5);
        QVERIFY(!map.insertIfAbsent(QStringLiteral("b"), 6));
        QCOMPARE(map.size(), std::size_t(4));
        QCOMPARE(*map.find(QStringLiteral("a")), 5);
        QCOMPARE(*map.find(std::nullopt), 2);
        QCOMPARE(*map.find(QString()), 3);
        QCOMPARE(map.at(0).first, std::optional(QStringLiteral("a")));
        QCOMPARE(map.find(QStringLiteral("c")), nullptr);

        const InsertionOrderedMap<std::optional<QString>, int> before = map;
        // dropFirst(2) removes the two oldest keys, "a" and nullopt. The remaining keys must still
        // be found, so lookup does not depend on the dropped positions.
        map.dropFirst(2);
        QCOMPARE(map.size(), std::size_t(2));
        QVERIFY(!map.contains(QStringLiteral("a")));
        QVERIFY(!map.contains(std::nullopt));
        QCOMPARE(*map.find(QString()), 3);
        QCOMPARE(*map.find(QStringLiteral("b")), 4);
        map.insertOrAssign(QStringLiteral("c"), 7);
        // A new key goes after the survivors, at index 2.
        QCOMPARE(map.at(2).first, std::optional(QStringLiteral("c")));
        // The copy taken before the trim keeps its 4 keys and values and does not see "c".
        QCOMPARE(before.size(), std::size_t(4));
        QCOMPARE(*before.find(QStringLiteral("a")), 5);
        QCOMPARE(before.find(QStringLiteral("c")), nullptr);
    }

    void entriesSurviveTheRoundTrip()
    {
        const json::object full = json::parse(
            "{\"w\":\"Haus\",\"_id\":\"de0010\",\"proun\":\"haus\",\"plform\":\"H\\u00e4user\",\"lvl\":\"A1\","
            "\"pl\":[{\"POS\":\"NOUN\",\"gndr\":\"N\",\"formLex\":\"Haus__Subs\",\"eList\":[{\"cn\":\"\\u623f\\u5b50\","
            "\"phList\":[{\"de\":\"zu Hause\",\"cn\":\"\\u5728\\u5bb6\"}],\"sentList\":[]}]}],\"r\":[{\"de\":\"Wohnung\"}]}")
                                     .as_object();
        const WordPtr w = Word::fromJSON(full);
        w->setCachedAt(m_now);
        repo().cacheWordDetails(w);
        // The same word twice in one list; the reload must keep both elements.
        repo().cacheSearchResults(QStringLiteral("h\u00e4"), {w, w});
        QVERIFY(repo().saveWordWDetailsMapCache());
        QVERIFY(repo().saveSearchResultsCache());
        Preferences::instance().setString(kCacheTimeKey, QStringLiteral("2026-12-02T00:00:00.000"));
        // A second repository, whose fresh cache check loads the files that the first repository
        // saved.
        WordRepository &other = *new WordRepository(testsupport::unrecordedLookups, m_feedback, nullptr);
        other.loadFromCache(std::optional(QStringLiteral("2026-12-01T00:00:00.000Z")));
        const WordPtr *back = other.wordWDetailsMap().find(QStringLiteral("Haus"));
        QVERIFY(back);
        // The reloaded entry must serialise to exactly the same JSON as the original, cachedAt
        // included.
        QCOMPARE(json::serialize((*back)->toJson()), json::serialize(w->toJson()));
        const QList<WordPtr> *list = other.searchResultsMap().find(QStringLiteral("h\u00e4"));
        QVERIFY(list);
        QCOMPARE(list->size(), 2);
        other.dispose();
    }

    void lifecycleSavesWhenSuspendedOrQuitting_data()
    {
        QTest::addColumn<int>("event"); // an application state, -1 for quitting, -2 for the session's end
        QTest::addColumn<bool>("saved");
        // Only suspension, quitting and the end of the session save; becoming active or inactive
        // does not.
        QTest::newRow("suspended") << int(Qt::ApplicationSuspended) << true;
        QTest::newRow("active") << int(Qt::ApplicationActive) << false;
        QTest::newRow("inactive on desktop") << int(Qt::ApplicationInactive) << false;
        QTest::newRow("quitting") << -1 << true;
        QTest::newRow("session ending") << -2 << true;
    }

    void lifecycleSavesWhenSuspendedOrQuitting()
    {
        QFETCH(int, event);
        QFETCH(bool, saved);
        // Initialising first passes the cache check and leaves empty files, so "not saved" reads
        // as an empty key list.
        initialiseFiles();
        seedMemory();
        // The state as the frame passes it on from the windowing system.
        if (event == -1)
            quit();
        else if (event == -2)
            AppLifecycle::instance().commitData();
        else
            AppLifecycle::instance().report(Qt::ApplicationState(event));
        QCOMPARE(fileKeys(IdMap), saved ? QStringList{QStringLiteral("m1")} : QStringList());
        QCOMPARE(fileKeys(DetailsMap), saved ? QStringList{QStringLiteral("inMemory")} : QStringList());
        QCOMPARE(fileKeys(SearchMap), saved ? QStringList{QStringLiteral("in")} : QStringList());
        // A disposed repository no longer listens.
        if (event == -1) {
            // After dispose, a second quit must not write: the file keeps "m1" and never gets
            // "m2".
            repo().cacheWordInWordMap(entry(QStringLiteral("late"), QStringLiteral("m2")));
            repo().dispose();
            quit();
            QCOMPARE(fileKeys(IdMap), QStringList{QStringLiteral("m1")});
        }
    }

    // ---- What a run writes ----

    void runWithoutCacheCheckLeavesTheFiles_data()
    {
        QTest::addColumn<int>("event"); // an application state, or -1 for quitting
        QTest::addColumn<bool>("withEntries");
        // The loose files are seeded and no cache check runs, so neither quitting nor suspending
        // may touch them, even with entries in memory.
        QTest::newRow("quit") << -1 << false;
        QTest::newRow("suspended") << int(Qt::ApplicationSuspended) << false;
        QTest::newRow("quit after entries came in") << -1 << true;
    }

    void runWithoutCacheCheckLeavesTheFiles()
    {
        QFETCH(int, event);
        QFETCH(bool, withEntries);
        seedLooseFiles();
        const QList<QByteArray> before = fileBytes();
        // A start that never signs in: the files were never loaded, so writing the maps would
        // replace them with what little this run holds.
        if (withEntries)
            seedMemory();
        if (event < 0)
            quit();
        else
            repo().didChangeAppLifecycleState(Qt::ApplicationState(event));
        // The bytes must match exactly, not just decode to the same entries.
        QCOMPARE(fileBytes(), before);
    }

    void onlyChangedMapsAreWritten()
    {
        seedLooseFiles();
        loadFreshFiles();
        // Fresh files were loaded, so the id map holds "f1" from its file.
        QCOMPARE(memoryKeys(IdMap), QStringList{QStringLiteral("f1")});
        const QList<QByteArray> loaded = fileBytes();
        quit();
        // Quitting after a load with no change rewrites nothing; the loose bytes stay.
        QCOMPARE(fileBytes(), loaded);

        // A new entry by id changes the id map alone.
        repo().cacheWordInWordMap(entry(QStringLiteral("neu"), QStringLiteral("n1")));
        quit();
        QCOMPARE(fileKeys(IdMap), (QStringList{QStringLiteral("f1"), QStringLiteral("n1")}));
        // mid(1) compares the details and search files, which must be untouched.
        QCOMPARE(fileBytes().mid(1), loaded.mid(1));

        // An entry held by the details map, changed in place, changes its file.
        const WordPtr held = *repo().wordWDetailsMap().find(QStringLiteral("fromFile"));
        // Changing a held word in place, without going through the repository, still counts as a
        // change of the details map, and the next save writes it.
        held->setCachedAt(m_now);
        repo().didChangeAppLifecycleState(Qt::ApplicationSuspended);
        QVERIFY(fileBytes()[1] != loaded[1]);
        // The rewritten file carries the new cachedAt of the word.
        QCOMPARE(WordCache::decodeWordWDetailsMap(fileBytes()[1].toStdString()).find(QStringLiteral("fromFile"))->get()->cachedAt(),
                 std::optional(m_now));
        QCOMPARE(fileBytes()[2], loaded[2]);

        // An empty result list is still an entry, and is written under its text.
        repo().cacheSearchResults(QStringLiteral("neu"), {});
        repo().didChangeAppLifecycleState(Qt::ApplicationSuspended);
        QCOMPARE(fileKeys(SearchMap), (QStringList{QStringLiteral("from"), QStringLiteral("neu")}));

        // A map read from a file replaces the whole map: that is a change of it, even when the new
        // one was built before the last save.
        SearchResultsMap older;
        older.insertOrAssign(QStringLiteral("older"), {entry(QStringLiteral("o"), QStringLiteral("o1"))});
        SearchResultsMap current = repo().searchResultsMap();
        const std::uint64_t savedAt = Revision::current();
        current = std::move(older);
        // Assigning a map built earlier still gives a revision later than the one taken at the
        // save.
        QCOMPARE_GT(current.revision(), savedAt);
    }

    void unreadableFileStaysUntilItsMapChanges()
    {
        seedLooseFiles();
        const QByteArray corrupt("{\"from\": [");
        writeAll(path(WordCache::kSearchResultsFile), corrupt);
        loadFreshFiles();
        // The unreadable search file leaves the search map empty, as in
        // brokenFileEmptiesOnlyItsMap.
        QVERIFY(repo().searchResultsMap().isEmpty());
        quit();
        // The unchanged empty map is not saved, so the corrupt file stays as it was.
        QCOMPARE(readAll(path(WordCache::kSearchResultsFile)), corrupt);
        repo().cacheSearchResults(QStringLiteral("neu"), {entry(QStringLiteral("neu"), QStringLiteral("n1"))});
        quit();
        // Once the map changes, the file is replaced and holds only the new text; "from" could not
        // be read, so it is lost.
        QCOMPARE(fileKeys(SearchMap), QStringList{QStringLiteral("neu")});
    }

    void saveRemovesTemporariesLeftByAnInterruptedSave()
    {
        const QString file = path(WordCache::kWordIdBriefMapFile);
        const QDir dir = QFileInfo(file).dir();
        const QString name = QFileInfo(file).fileName();
        // What a save killed between the link of its new content and the rename leaves behind.
        const QStringList leftovers{name + QStringLiteral(".zSUktn"), name + QStringLiteral(".A1b2C3")};
        // Not ours, or not of this form: kept.
        const QStringList others{name + QStringLiteral(".bak"), name + QStringLiteral(".zSUk-n"),
                                 QStringLiteral("other.json.zSUktn"), WordCache::kWordWDetailsMapFile.mid(1) + QStringLiteral(".zSUktn")};
        for (const QString &n : leftovers + others)
            writeAll(dir.filePath(n), "{}");
        seedMemory();
        // Saving the id map must clear the id file's own leftovers only, and still write its new
        // content.
        QVERIFY(repo().saveWordIdBriefMapCache());
        for (const QString &n : leftovers)
            QVERIFY2(!dir.exists(n), qPrintable(n));
        for (const QString &n : others)
            QVERIFY2(dir.exists(n), qPrintable(n));
        QCOMPARE(fileKeys(IdMap), QStringList{QStringLiteral("m1")});
    }

    // ---- The written text ----

    void writerGivesTheTreesBytes()
    {
        testsupport::RecordJsonGenerator generator(5);
        // 400 entries that parse; those whose tree text holds "Infinity" are removed below.
        QList<WordPtr> entries = generatedEntries(generator, 400);
        // The tree writes a number past the double range as Infinity, which is not JSON.
        entries.removeIf([](const WordPtr &w) { return json::serialize(w->toJson()).find("Infinity") != std::string::npos; });
        WordIdBriefMap ids;
        WordWDetailsMap details;
        SearchResultsMap results;
        for (int i = 0; i < entries.size(); ++i) {
            const QString key = keyText(generator, i);
            // Every seventh entry (i = 0, 7, 14, …) is stored under an absent id. Both writers
            // must skip those entries.
            ids.insertOrAssign(i % 7 ? std::optional(key) : std::nullopt, entries[i]);
            details.insertOrAssign(key, entries[i]);
            // mid(i, i % 4) gives lists of 0 to 3 entries: i = 0 an empty list, i = 5 just entry
            // 5, i = 7 entries 7 to 9.
            results.insertOrAssign(key, entries.mid(i, i % 4));
        }
        // The adapters turn each map's keys into the optional that treeEncoded expects and each
        // value into the JSON it serialises.
        const auto optionalKey = [](const std::optional<QString> &k) { return k; };
        const auto key = [](const QString &k) { return std::optional(k); };
        const auto entryJson = [](const WordPtr &w) { return json::value(w->toJson()); };
        // The writer's text must equal the serialised document tree exactly, character for
        // character.
        QCOMPARE(QString::fromStdString(WordCache::encode(ids)), QString::fromStdString(treeEncoded(ids, optionalKey, entryJson)));
        QCOMPARE(QString::fromStdString(WordCache::encode(details)), QString::fromStdString(treeEncoded(details, key, entryJson)));
        QCOMPARE(QString::fromStdString(WordCache::encode(results)), QString::fromStdString(treeEncoded(results, key, listJson)));
    }

    void writtenFilesReadBackToTheSameBytes()
    {
        testsupport::RecordJsonGenerator generator(11);
        const QList<WordPtr> entries = generatedEntries(generator, 600);
        WordIdBriefMap ids;
        WordWDetailsMap details;
        SearchResultsMap results;
        for (int i = 0; i < entries.size(); ++i) {
            const QString key = keyText(generator, i);
            // Here every entry has a key, so no entry is skipped in any of the three maps.
            ids.insertOrAssign(key, entries[i]);
            details.insertOrAssign(key, entries[i]);
            results.insertOrAssign(key, entries.mid(i, i % 4));
        }
        const std::string idText = WordCache::encode(ids);
        const std::string detailsText = WordCache::encode(details);
        const std::string resultsText = WordCache::encode(results);
        // Decoding written text and encoding it again must give the same bytes, so a load followed
        // by a save leaves an unchanged file as it was.
        QCOMPARE(WordCache::encode(WordCache::decodeWordIdBriefMap(idText)), idText);
        QCOMPARE(WordCache::encode(WordCache::decodeWordWDetailsMap(detailsText)), detailsText);
        QCOMPARE(WordCache::encode(WordCache::decodeSearchResults(resultsText)), resultsText);
    }
};

// QTEST_MAIN provides the application object whose aboutToQuit quit() emits.
QTEST_MAIN(TstWordCache)
#include "tst_word_cache.moc"
