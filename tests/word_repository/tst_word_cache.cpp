// The word repository's cache files: trims, the freshness rule, broken files and atomic writes.
#include "models/iso_time.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "repositories/word_cache.h"
#include "repositories/word_repository.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <memory>

namespace json = boost::json;

namespace {

const QString kCacheTimeKey = QStringLiteral("firstUpdatedWordMapsCacheAt");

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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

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

QStringList numbered(const QString &prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i < to; ++i)
        out << prefix + QString::number(i);
    return out;
}

enum Which { IdMap, DetailsMap, SearchMap };

} // namespace

class TstWordCache : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Each test gets a fresh store; stores are never deleted, like the process-wide one.
    WordRepository *m_repo = nullptr;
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
        QVERIFY(WordCache::writeFile(path(WordCache::kWordIdBriefMapFile), WordCache::encode(ids)));
        QVERIFY(WordCache::writeFile(path(WordCache::kWordWDetailsMapFile), WordCache::encode(details)));
        QVERIFY(WordCache::writeFile(path(WordCache::kSearchResultsFile), WordCache::encode(results)));
    }

    // One entry "inMemory" in each of the three maps.
    void seedMemory()
    {
        const WordPtr w = entry(QStringLiteral("inMemory"), QStringLiteral("m1"));
        repo().wordIdBriefMap().insertOrAssign(QStringLiteral("m1"), w);
        repo().wordWDetailsMap().insertOrAssign(QStringLiteral("inMemory"), w);
        repo().searchResultsMap().insertOrAssign(QStringLiteral("in"), {w});
    }

    QStringList fileKeys(Which which)
    {
        switch (which) {
        case IdMap:
            return keysOf(WordCache::decodeWordIdBriefMap(readAll(path(WordCache::kWordIdBriefMapFile)).toStdString()));
        case DetailsMap:
            return keysOf(WordCache::decodeWordWDetailsMap(readAll(path(WordCache::kWordWDetailsMapFile)).toStdString()));
        default:
            return keysOf(WordCache::decodeSearchResults(readAll(path(WordCache::kSearchResultsFile)).toStdString()));
        }
    }

    QStringList memoryKeys(Which which)
    {
        switch (which) {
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
        tzset();
        QCOMPARE(QDateTime(QDate(2026, 12, 1), QTime(10, 0)).offsetFromUtc(), 7200);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        AppPaths::setRootForTesting(m_dir->path());
        Preferences::instance().setStorePathForTesting(m_dir->filePath(QStringLiteral("prefs.ini")));
        Clock::setNowForTesting(m_now);
        m_repo = new WordRepository(nullptr);
    }

    void cleanup()
    {
        WordCache::setBeforeCommitHookForTesting({});
        m_repo->dispose();
        Clock::setNowForTesting(std::nullopt);
        AppPaths::setRootForTesting(std::nullopt);
        Preferences::instance().setStorePathForTesting(std::nullopt);
    }

    // ---- Trims ----

    void savesTrimMemoryAndFile_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("5000 ids kept") << int(IdMap) << 5000 << numbered(QStringLiteral("k"), 0, 5000);
        QTest::newRow("5001 ids drop the oldest 1000") << int(IdMap) << 5001 << numbered(QStringLiteral("k"), 1000, 5001);
        QTest::newRow("1000 headwords kept") << int(DetailsMap) << 1000 << numbered(QStringLiteral("k"), 0, 1000);
        QTest::newRow("1001 headwords drop the oldest 500") << int(DetailsMap) << 1001 << numbered(QStringLiteral("k"), 500, 1001);
        QTest::newRow("1000 texts kept") << int(SearchMap) << 1000 << numbered(QStringLiteral("k"), 0, 1000);
        QTest::newRow("1001 texts keep the oldest 500") << int(SearchMap) << 1001 << numbered(QStringLiteral("k"), 0, 500);
    }

    void savesTrimMemoryAndFile()
    {
        QFETCH(int, which);
        QFETCH(int, count);
        QFETCH(QStringList, kept);
        for (int i = 0; i < count; ++i) {
            const QString key = QStringLiteral("k") + QString::number(i);
            const WordPtr w = entry(QStringLiteral("w") + QString::number(i), key);
            if (which == IdMap)
                repo().wordIdBriefMap().insertOrAssign(key, w);
            else if (which == DetailsMap)
                repo().wordWDetailsMap().insertOrAssign(key, w);
            else
                repo().searchResultsMap().insertOrAssign(key, {w});
        }
        // Replacing a value keeps the key's place: k0 stays the oldest.
        if (which == IdMap)
            repo().wordIdBriefMap().insertOrAssign(QStringLiteral("k0"), entry(QStringLiteral("again"), QStringLiteral("k0")));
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
        const QString none;
        QTest::newRow("stored later") << QStringLiteral("2026-12-02T00:00:00.000") << QStringLiteral("2026-12-01T00:00:00.000Z") << "load";
        QTest::newRow("same instant is stale") << QStringLiteral("2026-12-01T02:00:00.000") << QStringLiteral("2026-12-01T00:00:00.000Z") << "init";
        QTest::newRow("10:00 at +2 after 07:59 UTC") << QStringLiteral("2026-12-01T10:00:00.000") << QStringLiteral("2026-12-01T07:59:00.000Z") << "load";
        QTest::newRow("10:00 at +2 before 08:01 UTC") << QStringLiteral("2026-12-01T10:00:00.000") << QStringLiteral("2026-12-01T08:01:00.000Z") << "init";
        QTest::newRow("finer than milliseconds") << QStringLiteral("2026-12-01T02:00:00.000001") << QStringLiteral("2026-12-01T00:00:00.000Z") << "load";
        QTest::newRow("stored earlier") << QStringLiteral("2026-11-30T00:00:00.000") << QStringLiteral("2026-12-01T00:00:00.000Z") << "init";
        QTest::newRow("no stored time") << none << QStringLiteral("2026-12-01T00:00:00.000Z") << "init";
        QTest::newRow("no stored time, no update time") << none << none << "init";
        QTest::newRow("no update time") << QStringLiteral("2026-12-02T00:00:00.000") << none << "nothing";
        QTest::newRow("update time unreadable") << QStringLiteral("2026-12-02T00:00:00.000") << QStringLiteral("soon") << "nothing";
        QTest::newRow("stored time unreadable") << QStringLiteral("yesterday") << QStringLiteral("2026-12-01T00:00:00.000Z") << "nothing";
    }

    void freshnessDecidesLoadOrInitialise()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entriesUpdatedAt);
        QFETCH(QString, outcome);
        seedFiles();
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
        QTest::newRow("no global") << QByteArray("{}") << false;
        QTest::newRow("global not an object") << QByteArray("{\"global\":5}") << false;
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
        Preferences::instance().setString(kCacheTimeKey, QStringLiteral("2026-12-02T00:00:00.000"));
        repo().loadFromCache(std::optional(QStringLiteral("2026-12-01T00:00:00.000Z")));

        const QStringList loaded[] = {{QStringLiteral("f1")}, {QStringLiteral("fromFile")}, {QStringLiteral("from")}};
        for (int w : {int(IdMap), int(DetailsMap), int(SearchMap)})
            QCOMPARE(memoryKeys(Which(w)), w == which ? QStringList() : loaded[w]);
        // The broken file is left as it was for the next save to replace.
        QCOMPARE(QFile::exists(broken), !content.isNull());
    }

    // ---- Writing ----

    void interruptedSaveLeavesTheFormerFileWhole()
    {
        seedFiles();
        const QString file = path(WordCache::kWordIdBriefMapFile);
        const QByteArray before = readAll(file);
        seedMemory();
        bool reached = false;
        WordCache::setBeforeCommitHookForTesting([&](const QString &target) {
            reached = target == file;
            return false;
        });
        QVERIFY(!repo().saveWordIdBriefMapCache());
        QVERIFY(reached);
        QCOMPARE(readAll(file), before);
        // No half-written file is left beside it.
        QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("wordIdBriefMap")).size(), 1);

        WordCache::setBeforeCommitHookForTesting({});
        QVERIFY(repo().saveWordIdBriefMapCache());
        QCOMPARE(fileKeys(IdMap), QStringList{QStringLiteral("m1")});
    }

    void filesAreOwnerOnlyInTheApplicationsFolder()
    {
        seedMemory();
        repo().didChangeAppLifecycleState(Qt::ApplicationSuspended);
        const QString file = path(WordCache::kSearchResultsFile);
        QVERIFY(file.startsWith(AppPaths::temporaryDir() + QLatin1Char('/')));
        QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
                 QFileDevice::Permissions());
    }

    void entryWithoutIdIsLeftOutOfTheFile()
    {
        repo().wordIdBriefMap().insertOrAssign(QStringLiteral("a"), entry(QStringLiteral("A"), QStringLiteral("a")));
        repo().cacheWordInWordMap(entry(QStringLiteral("noId"), std::nullopt));
        repo().wordIdBriefMap().insertOrAssign(QStringLiteral("b"), entry(QStringLiteral("B"), QStringLiteral("b")));
        QVERIFY(repo().saveWordIdBriefMapCache());
        QCOMPARE(fileKeys(IdMap), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(memoryKeys(IdMap), (QStringList{QStringLiteral("a"), QStringLiteral("<absent>"), QStringLiteral("b")}));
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
        repo().wordWDetailsMap().insertOrAssign(QStringLiteral("Haus"), w);
        repo().searchResultsMap().insertOrAssign(QStringLiteral("h\u00e4"), {w, w});
        QVERIFY(repo().saveWordWDetailsMapCache());
        QVERIFY(repo().saveSearchResultsCache());
        Preferences::instance().setString(kCacheTimeKey, QStringLiteral("2026-12-02T00:00:00.000"));
        WordRepository &other = *new WordRepository(nullptr);
        other.loadFromCache(std::optional(QStringLiteral("2026-12-01T00:00:00.000Z")));
        const WordPtr *back = other.wordWDetailsMap().find(QStringLiteral("Haus"));
        QVERIFY(back);
        QCOMPARE(json::serialize((*back)->toJson()), json::serialize(w->toJson()));
        const QList<WordPtr> *list = other.searchResultsMap().find(QStringLiteral("h\u00e4"));
        QVERIFY(list);
        QCOMPARE(list->size(), 2);
        other.dispose();
    }

    void lifecycleSavesWhenSuspendedOrQuitting_data()
    {
        QTest::addColumn<int>("event"); // an application state, or -1 for quitting
        QTest::addColumn<bool>("saved");
        QTest::newRow("suspended") << int(Qt::ApplicationSuspended) << true;
        QTest::newRow("active") << int(Qt::ApplicationActive) << false;
        QTest::newRow("inactive on desktop") << int(Qt::ApplicationInactive) << false;
        QTest::newRow("quitting") << -1 << true;
    }

    void lifecycleSavesWhenSuspendedOrQuitting()
    {
        QFETCH(int, event);
        QFETCH(bool, saved);
        seedMemory();
        if (event < 0)
            QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
        else
            repo().didChangeAppLifecycleState(Qt::ApplicationState(event));
        for (const QString &name : {WordCache::kWordIdBriefMapFile, WordCache::kWordWDetailsMapFile, WordCache::kSearchResultsFile})
            QCOMPARE(QFile::exists(path(name)), saved);
        // A disposed repository no longer listens.
        if (event < 0) {
            for (const QString &name : {WordCache::kWordIdBriefMapFile, WordCache::kWordWDetailsMapFile, WordCache::kSearchResultsFile})
                QVERIFY(QFile::remove(path(name)));
            repo().dispose();
            QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
            QVERIFY(!QFile::exists(path(WordCache::kWordIdBriefMapFile)));
        }
    }
};

QTEST_MAIN(TstWordCache)
#include "tst_word_cache.moc"
