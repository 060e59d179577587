// Lookups, entries, entries by id and forms of the word repository against the stand-in service.
#include "services/support/run_task.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/recording_feedback.h"
#include "support/doubles/service_core.h"

#include "i18n/s.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/word_repository.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <utility>

using namespace testsupport;
namespace json = boost::json;

namespace {

using Ids = QList<std::optional<QString>>;

// Returns the text of a JSON string value, or a null QString for any other kind of value. A
// missing-type parameter therefore fails the comparison instead of throwing.
QString textOf(const json::value &v)
{
    return v.is_string() ? QString::fromStdString(std::string(v.get_string())) : QString();
}

// Collects the headwords in list order. Callers read the result with value(0), so an empty list
// gives an empty string instead of an out-of-range access.
QStringList headwords(const QList<WordPtr> &list)
{
    QStringList out;
    for (const WordPtr &w : list)
        out << w->w();
    return out;
}

// Builds a brief Word with an empty "pl" array. "_id" is set only when an id is given, so a
// nullopt id makes an entry the service can only look up by its headword.
WordPtr entry(const QString &w, std::optional<QString> id)
{
    json::object o{{"w", w.toStdString()}, {"pl", json::array{}}};
    if (id)
        o["_id"] = id->toStdString();
    return Word::fromJSON(o);
}

// Every signal of the store, in order, each with its key.
class StoreSignals : public QObject
{
public:
    explicit StoreSignals(WordRepository &repo)
    {
        connect(&repo, &WordRepository::wordLookupListChanged, this, [this] { events << "list"; });
        connect(&repo, &WordRepository::wordsByIdChanged, this, [this](const WordRepository::WordIds &ids) {
            QStringList keys;
            for (const std::optional<QString> &id : ids)
                keys << id.value_or(QStringLiteral("<none>"));
            events << "ids " + keys.join(QLatin1Char(','));
        });
        connect(&repo, &WordRepository::wordDetailsChanged, this, [this](const QString &w) { events << "details " + w; });
        connect(&repo, &WordRepository::searchResultsChanged, this, [this](const QString &t) { events << "results " + t; });
        connect(&repo, &WordRepository::wordFormsChanged, this, [this](const QString &lex) { events << "forms " + lex; });
        connect(&repo, &WordRepository::ttsUrlChanged, this, [this](const QString &id) { events << "tts " + id; });
    }
    // Tests compare the whole list, so an extra, missing or reordered signal fails the case.
    QStringList events;
};

} // namespace

// initTestCase starts the service and signs in once for the whole run. init builds a new
// repository before each case and clears scripts, recorded requests and feedback. cleanup disposes
// the repository after each case.
class TstWordRepository : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The in-memory secret store handed to installServiceCore, kept as a member so it lives for
    // the whole run.
    std::shared_ptr<MemorySecretStore> m_secrets;
    // The service the repository talks to. Each action can be scripted with delays or faults, and
    // every request is recorded for the helpers below to read.
    std::unique_ptr<standin::StandinService> m_svc;
    // Each test gets a fresh store; stores are never deleted, like the process-wide one.
    WordRepository *m_repo = nullptr;
    QList<QPair<QString, QString>> m_recorded;
    // What the client and the store asked to show, in order.
    testsupport::RecordingFeedback m_feedback;

    standin::StandinService &svc() { return *m_svc; }
    WordRepository &repo() { return *m_repo; }
    // Counts "word.lookup" requests since the last clearRequests, which init runs before each
    // case.
    int lookups() { return int(svc().requestsFor(QStringLiteral("word.lookup")).size()); }
    // Reads the "text" parameter of the i-th recorded lookup. json::object::at throws when that
    // request carries no "text".
    QString lookupText(int i) { return textOf(svc().requestsFor(QStringLiteral("word.lookup")).at(i).params().at("text")); }

    // Waits until the running lookup has been answered or has failed.
    bool settled() { return QTest::qWaitFor([this] { return !repo().fetchingWordList(); }, 10000); }

private Q_SLOTS:
    // The service gets its port from listen(0), and its url() becomes the API base only after that
    // succeeds. Feedback and base URL are set before OVCore::init. runTask blocks on the anonymous
    // sign-in, so every case starts signed in.
    void initTestCase()
    {
        // Qt's test mode points standard locations at test-specific directories, keeping the run
        // out of the user's real ones.
        QStandardPaths::setTestModeEnabled(true);
        // The temporary directory is created with the test object. isValid is false if creation
        // failed, and both installs below write inside it.
        QVERIFY(m_dir.isValid());
        AppPaths::install(std::make_unique<AppPaths>(m_dir.path()));
        Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini"))));
        m_svc = std::make_unique<standin::StandinService>();
        // QVERIFY aborts initTestCase, and so the whole run, if the service cannot listen.
        QVERIFY(svc().listen(0));
        m_secrets = std::make_shared<MemorySecretStore>();
        testsupport::installServiceCore(m_secrets);
        // Messages from the client and the store land in m_feedback.
        // failedDetailsShowTheNotFoundToast compares them in order.
        OVCore::instance().setFeedback(&m_feedback);
        Settings::instance().setApiBaseUrl(QUrl(svc().url()));
        OVCore::instance().init({{QStringLiteral("timeout"), 10000}});
        runTask(OVCore::instance().auth()->signInAnonymously());
    }

    // The callback is given before the clears, so anything the constructor sends, records or shows
    // is dropped before the case runs.
    void init()
    {
        m_repo = new WordRepository(
            [this](const std::optional<QString> &id, const QString &from) {
                m_recorded.append({id.value_or(QStringLiteral("<none>")), from});
            },
            m_feedback, nullptr);
        m_recorded.clear();
        svc().clearScripts();
        svc().clearRequests();
        m_feedback.clear();
    }

    // Qt Test calls cleanup after every case, including failed ones, so each repository is
    // disposed.
    void cleanup() { m_repo->dispose(); }

    // Removes the two globals installed in initTestCase; the temporary directory is removed with
    // the test object.
    void cleanupTestCase()
    {
        AppPaths::install(nullptr);
        Preferences::install(nullptr);
    }

    // ---- Lookup ----

    void burstInOneTurnSendsOnlyTheLast()
    {
        // Made before the calls so every emission of the burst is recorded.
        StoreSignals seen(repo());
        // Three calls in the same event-loop turn. The case expects a single request, carrying
        // only the last text "geh".
        repo().fetchWords(QStringLiteral("g"));
        repo().fetchWords(QStringLiteral("ge"));
        repo().fetchWords(QStringLiteral("geh"));
        // The flag is already set before any event-loop turn, right after the calls return.
        QVERIFY(repo().fetchingWordList());
        QCOMPARE(seen.events, QStringList()); // the busy flag is set silently
        // settled waits up to 10 s for the busy flag to clear.
        QVERIFY(settled());
        QCOMPARE(lookups(), 1);
        QCOMPARE(lookupText(0), QStringLiteral("geh"));
        // The entries the list adds to the id map are not announced again.
        QCOMPARE(seen.events, (QStringList{"list", "results geh"}));
        QVERIFY(repo().hasWordLookupList());
        // The service's first headword for "geh" is "gehen".
        QCOMPARE(headwords(*repo().wordLookupList()).value(0), QStringLiteral("gehen"));
        // Published entries enter the id map.
        const WordPtr *stored = repo().wordIdBriefMap().find(QStringLiteral("de0001"));
        // find returns nullptr when the id is absent. QVERIFY stops the case before the
        // dereference below.
        QVERIFY(stored);
        // Same pointer: the id map shares the list's Word object rather than holding a separate
        // one.
        QCOMPARE(stored->get(), repo().wordLookupList()->first().get());
        QVERIFY((*stored)->cachedAt());
    }

    // Expected delays by UTF-16 length: 3 and 7 give 0, 4 and 6 give 50, two astral characters
    // count as 4 and give 50, and 50 gives 0 and is still sent. Among these rows, only lengths 4
    // to 6 wait 50 ms.
    void delayGoesByLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("3 letters: next turn") << QStringLiteral("geh") << 0;
        QTest::newRow("4 letters") << QStringLiteral("gehe") << 50;
        QTest::newRow("6 letters") << QStringLiteral("gester") << 50;
        QTest::newRow("7 letters: next turn") << QStringLiteral("gestern") << 0;
        // Length counts UTF-16 code units: two characters outside the BMP are four.
        QTest::newRow("2 astral characters") << QStringLiteral("\U0001F600\U0001F601") << 50;
        // 50 is the longest text the rows expect to be sent; 51 is checked below and sends
        // nothing.
        QTest::newRow("50 letters is still sent") << QString(50, QLatin1Char('a')) << 0;
    }

    // pendingLookupDelayMs is read right after fetchWords, before any event-loop turn, and must be
    // nullopt once the lookup settles. The single request carries the text unchanged.
    void delayGoesByLength()
    {
        QFETCH(QString, text);
        QFETCH(int, delayMs);
        repo().fetchWords(text);
        QCOMPARE(repo().pendingLookupDelayMs(), std::optional<int>(delayMs));
        QVERIFY(settled());
        QCOMPARE(repo().pendingLookupDelayMs(), std::nullopt);
        QCOMPARE(lookups(), 1);
        QCOMPARE(lookupText(0), text);
    }

    // 51 units, one over the longest sent text. Only "list" is expected, with no "results", so
    // nothing is stored under this text. No request of any action is made.
    void overlongTextPublishesEmptyListWithoutRequest()
    {
        StoreSignals seen(repo());
        repo().fetchWords(QString(51, QLatin1Char('a')));
        QVERIFY(settled());
        QCOMPARE(seen.events, QStringList{"list"});
        QVERIFY(repo().hasWordLookupList());
        QVERIFY(repo().wordLookupList()->isEmpty());
        QCOMPARE(svc().requests().size(), 0);
    }

    // A second fetch of a stored text is answered from searchResultsMap. It emits "list" but not
    // "results" and makes no request.
    void storedResultAnswersWithoutRequest()
    {
        repo().fetchWords(QStringLiteral("gehen"));
        QVERIFY(settled());
        const QList<WordPtr> first = *repo().wordLookupList();
        // Cleared so the second fetch has to publish again. The recorder is made after this so the
        // clear's own signal is not counted.
        repo().clearWordLookupList();
        StoreSignals seen(repo());
        repo().fetchWords(QStringLiteral("gehen"));
        QVERIFY(settled());
        QCOMPARE(lookups(), 1);
        QCOMPARE(seen.events, QStringList{"list"});
        QCOMPARE(*repo().wordLookupList(), first); // the same shared entries
    }

    // The text "qqqq" yields an empty list, yet it is kept in searchResultsMap, so the repeat
    // makes no request. Forms behave the other way below: an empty result is asked for again.
    void emptyResultIsStoredAndNotAskedAgain()
    {
        repo().fetchWords(QStringLiteral("qqqq"));
        QVERIFY(settled());
        QVERIFY(repo().wordLookupList()->isEmpty());
        QVERIFY(repo().searchResultsMap().contains(QStringLiteral("qqqq")));
        repo().fetchWords(QStringLiteral("qqqq"));
        QVERIFY(settled());
        QCOMPARE(lookups(), 1);
    }

    // "ge" is stored; "geh" is on its way when the user goes back to "ge".
    void staleReplyIsStoredButNotShown()
    {
        repo().fetchWords(QStringLiteral("ge"));
        QVERIFY(settled());
        const QList<WordPtr> ge = *repo().wordLookupList();
        // The next lookup is answered after 300 ms, leaving time to switch back to "ge" while
        // "geh" is pending.
        svc().script(QStringLiteral("word.lookup"), {.delayMs = 300});
        repo().fetchWords(QStringLiteral("geh"));
        // Waits until the "geh" request has reached the service before switching back.
        QTRY_COMPARE(lookups(), 2);
        StoreSignals seen(repo());
        // "ge" is already stored, so settled returns while the "geh" reply is still pending.
        repo().fetchWords(QStringLiteral("ge"));
        QVERIFY(settled());
        QCOMPARE(*repo().wordLookupList(), ge);
        // Waits for the late "geh" reply to be stored.
        QTRY_VERIFY(repo().searchResultsMap().contains(QStringLiteral("geh")));
        // The cached answer; the late reply is only stored.
        QCOMPARE(seen.events, (QStringList{"list", "results geh"}));
        QCOMPARE(*repo().wordLookupList(), ge);
        // The stored late reply does not turn the busy flag back on.
        QVERIFY(!repo().fetchingWordList());
        // Still two requests: the stored "ge" was never asked again.
        QCOMPARE(lookups(), 2);
    }

    void clearingDropsTheReplyOnItsWay()
    {
        // A 200 ms delay so the clear happens while the reply is on its way.
        svc().script(QStringLiteral("word.lookup"), {.delayMs = 200});
        repo().fetchWords(QStringLiteral("gut"));
        QTRY_COMPARE(lookups(), 1);
        StoreSignals seen(repo());
        repo().clearWordLookupList();
        // The clear announces the list at once.
        QCOMPARE(seen.events, QStringList{"list"});
        // The late reply is still stored and announced under "results", but it does not set the
        // list.
        QTRY_VERIFY(repo().searchResultsMap().contains(QStringLiteral("gut")));
        QVERIFY(!repo().hasWordLookupList());
        QCOMPARE(seen.events, (QStringList{"list", "results gut"}));
    }

    // Five failure kinds, mapped to Fault settings by the switch in the test below.
    void failedLookupEndsBusyStateWithOneNotification_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("error code") << 0;
        QTest::newRow("HTTP 500") << 1;
        QTest::newRow("not JSON") << 2;
        QTest::newRow("neither data nor code") << 3;
        QTest::newRow("dropped connection") << 4;
    }

    // Every kind must end the busy state with exactly one "list" signal, leave the list unset,
    // store nothing and show no feedback message.
    void failedLookupEndsBusyStateWithOneNotification()
    {
        QFETCH(int, kind);
        // Default Fault; the switch sets exactly one field. The default branch covers kind 4, the
        // dropped connection.
        standin::Fault fault;
        switch (kind) {
        case 0: fault = standin::Fault::error(QStringLiteral("INVALID_PARAMS")); break;
        case 1: fault.http500 = true; break;
        case 2: fault.notJson = true; break;
        case 3: fault.noDataNoCode = true; break;
        default: fault.drop = true; break;
        }
        // The retry at the end expects a real answer, so this script affects only the first
        // lookup.
        svc().script(QStringLiteral("word.lookup"), fault);
        StoreSignals seen(repo());
        repo().fetchWords(QStringLiteral("gut"));
        QVERIFY(settled());
        QCOMPARE(seen.events, QStringList{"list"});
        QVERIFY(!repo().hasWordLookupList());
        QVERIFY(!repo().searchResultsMap().contains(QStringLiteral("gut")));
        QVERIFY(m_feedback.events.isEmpty());
        // Nothing was stored, so the next lookup asks again.
        repo().fetchWords(QStringLiteral("gut"));
        QVERIFY(settled());
        QCOMPARE(headwords(*repo().wordLookupList()).value(0), QStringLiteral("gut"));
    }

    // ---- Entries ----

    void staleFailureLeavesTheBusyStateToTheNewest()
    {
        // Scripts for one action apply to successive requests in order. The first lookup fails
        // after 200 ms; the second answers after 600 ms, so the stale failure arrives first.
        svc().script(QStringLiteral("word.lookup"), {.errorCode = QStringLiteral("INVALID_PARAMS"), .delayMs = 200});
        svc().script(QStringLiteral("word.lookup"), {.delayMs = 600});
        repo().fetchWords(QStringLiteral("ge"));
        QTRY_COMPARE(lookups(), 1);
        repo().fetchWords(QStringLiteral("geh"));
        QTRY_COMPARE(lookups(), 2);
        // Connected after both requests are sent, so only signals caused by the replies are
        // recorded. A signal from the stale failure would add a second entry.
        QList<bool> busyAtEachChange;
        connect(&repo(), &WordRepository::wordLookupListChanged, this,
                [this, &busyAtEachChange] { busyAtEachChange.append(repo().fetchingWordList()); });
        QTRY_VERIFY(repo().hasWordLookupList());
        QCOMPARE(busyAtEachChange, QList<bool>{false}); // only the newest reply ends it
        QCOMPARE(headwords(*repo().wordLookupList()).value(0), QStringLiteral("gehen"));
    }

    // "By id" must send "deEntryId" with the id. "By headword" must send "word" with the headword.
    void detailsByIdOrHeadwordAreStoredAndRecorded_data()
    {
        QTest::addColumn<QString>("w");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sentKey");
        QTest::newRow("by id") << QStringLiteral("Haus") << QStringLiteral("de0010") << QStringLiteral("deEntryId");
        QTest::newRow("by headword") << QStringLiteral("Haus") << QString() << QStringLiteral("word");
    }

    void detailsByIdOrHeadwordAreStoredAndRecorded()
    {
        QFETCH(QString, w);
        QFETCH(QString, id);
        QFETCH(QString, sentKey);
        // An empty id column becomes nullopt, giving a brief entry without "_id".
        const WordPtr brief = entry(w, id.isEmpty() ? std::nullopt : std::optional(id));
        // A brief Haus already sits in the id map, so the case can see the full entry replace it.
        repo().cacheWordInWordMap(entry(QStringLiteral("Haus"), QStringLiteral("de0010")));
        StoreSignals seen(repo());
        runTask(repo().fetchWordDetails(brief, QStringLiteral("SEARCH")));
        const auto sent = svc().requestsFor(QStringLiteral("word.details"));
        QCOMPARE(sent.size(), 1);
        const json::object params = sent.first().params();
        // Exactly one parameter: the id and the headword are never sent together.
        QCOMPARE(params.size(), std::size_t(1));
        QCOMPARE(textOf(params.at(sentKey.toStdString())), id.isEmpty() ? w : id);
        // "details" comes before "ids". Even the headword row ends with "ids de0010", because the
        // reply carries the id.
        QCOMPARE(seen.events, (QStringList{"details Haus", "ids de0010"}));
        const WordPtr *full = repo().wordWDetailsMap().find(QStringLiteral("Haus"));
        QVERIFY(full);
        // The brief entries have an empty "pl"; the stored full one does not.
        QVERIFY(!(*full)->pl().isEmpty());
        QVERIFY((*full)->cachedAt());
        // The full entry replaces the brief one in the id map.
        QCOMPARE(repo().wordIdBriefMap().find(QStringLiteral("de0010"))->get(), full->get());
        // Recorded once, under the reply's id, even when the request went by headword.
        QCOMPARE(m_recorded, (QList<QPair<QString, QString>>{{QStringLiteral("de0010"), QStringLiteral("SEARCH")}}));
    }

    // With a nullopt origin, the entry is still stored but nothing is recorded.
    void detailsWithoutOriginAreNotRecorded()
    {
        runTask(repo().fetchWordDetails(entry(QStringLiteral("Haus"), QStringLiteral("de0010")), std::nullopt));
        QVERIFY(repo().wordWDetailsMap().contains(QStringLiteral("Haus")));
        QVERIFY(m_recorded.isEmpty());
    }

    void failedDetailsShowTheNotFoundToast_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("error code") << false;
        QTest::newRow("caught failure") << true;
    }

    void failedDetailsShowTheNotFoundToast()
    {
        QFETCH(bool, dropped);
        // The dropped row cuts the connection; the other row gets the service's own error answer.
        if (dropped)
            svc().script(QStringLiteral("word.details"), {.drop = true});
        StoreSignals seen(repo());
        // An unknown id answers WORD_NOT_FOUND.
        runTask(repo().fetchWordDetails(entry(QStringLiteral("Nix"), QStringLiteral("nope")), QStringLiteral("SEARCH")));
        // A failed lookup emits no signal, stores nothing and records nothing.
        QCOMPARE(seen.events, QStringList());
        QVERIFY(repo().wordWDetailsMap().isEmpty());
        QVERIFY(m_recorded.isEmpty());
        // Only the caught failure is preceded by the general network message.
        QStringList expected;
        // The expected texts come from S::current(), so they follow whatever language is active.
        if (dropped)
            expected << QStringLiteral("close loading") << QStringLiteral("message %1 4000").arg(S::current().network_issue_please_check());
        expected << QStringLiteral("message %1 4000").arg(S::current().cannot_find_word());
        QCOMPARE(m_feedback.events, expected);
    }

    // When every id is already in the map, no request is made, the busy flag is not left set and
    // nothing is announced.
    void entriesByIdAskOnlyForMissingOnes()
    {
        repo().cacheWordInWordMap(entry(QStringLiteral("Haus"), QStringLiteral("de0010")));
        StoreSignals seen(repo());
        runTask(repo().fetchWordDetailsForIds(Ids{QStringLiteral("de0010")}));
        QCOMPARE(svc().requests().size(), 0);
        QVERIFY(!repo().fetchingWordDetailsForIds());
        QCOMPARE(seen.events, QStringList());

        // Three ids, one already known. Only the two missing ones are sent, in the order given.
        runTask(repo().fetchWordDetailsForIds(Ids{QStringLiteral("de0011"), QStringLiteral("de0010"), QStringLiteral("de0012")}));
        const auto sent = svc().requestsFor(QStringLiteral("word.wordsDetails"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(json::serialize(sent.first().params().at("deEntryIds")), std::string("[\"de0011\",\"de0012\"]"));
        QCOMPARE(seen.events, QStringList{"ids de0011,de0012"}); // one for the reply
        QVERIFY(repo().wordIdBriefMap().contains(QStringLiteral("de0011")));
        QVERIFY(repo().wordIdBriefMap().contains(QStringLiteral("de0012")));
        QVERIFY(!repo().fetchingWordDetailsForIds());
    }

    // A listener told of a reply that still misses an entry can ask for it at once.
    void entriesByIdCanBeAskedForAgainWhenTheReplyIsTold()
    {
        // std::exchange makes only the first signal ask again, so the listener cannot loop.
        bool askedAgain = false;
        QObject listener;
        connect(&repo(), &WordRepository::wordsByIdChanged, &listener, [&] {
            // The busy flag is already clear when the signal arrives. That lets the listener's
            // call start a request rather than be dropped as a second flight.
            QVERIFY(!repo().fetchingWordDetailsForIds());
            if (!std::exchange(askedAgain, true))
                repo().fetchWordDetailsForIds(QStringList{QStringLiteral("de0012")});
        });
        runTask(repo().fetchWordDetailsForIds(Ids{QStringLiteral("de0011")}));
        QVERIFY(askedAgain);
        QTRY_VERIFY(repo().wordIdBriefMap().contains(QStringLiteral("de0012")));
        // One request for de0011, then one for de0012.
        QCOMPARE(svc().requestsFor(QStringLiteral("word.wordsDetails")).size(), 2);
        QTRY_VERIFY(!repo().fetchingWordDetailsForIds());
    }

    // A lookup record without a word id names no entry: it is never asked for.
    void entriesByIdLeaveOutMissingIds()
    {
        // A list of only missing ids sends nothing at all.
        runTask(repo().fetchWordDetailsForIds(Ids{std::nullopt}));
        QCOMPARE(svc().requests().size(), 0);
        // The nullopt entries are dropped and de0011 is sent alone.
        runTask(repo().fetchWordDetailsForIds(Ids{std::nullopt, QStringLiteral("de0011"), std::nullopt}));
        const auto sent = svc().requestsFor(QStringLiteral("word.wordsDetails"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(json::serialize(sent.first().params().at("deEntryIds")), std::string("[\"de0011\"]"));
    }

    void entriesByIdAreSingleFlightAndRetriedAfterFailure()
    {
        // The request is dropped after 100 ms, so the first call stays in flight long enough for
        // the second.
        svc().script(QStringLiteral("word.wordsDetails"), {.drop = true, .delayMs = 100});
        // The task is kept unfinished; the busy flag is already set when the call returns.
        auto running = repo().fetchWordDetailsForIds(Ids{QStringLiteral("de0013")});
        QVERIFY(repo().fetchingWordDetailsForIds());
        // The second call, made while busy, sends nothing and does not queue de0014. Only one
        // request is recorded below.
        runTask(repo().fetchWordDetailsForIds(Ids{QStringLiteral("de0014")})); // returns at once
        runTask(std::move(running));
        QVERIFY(!repo().fetchingWordDetailsForIds());
        const auto failed = svc().requestsFor(QStringLiteral("word.wordsDetails"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(json::serialize(failed.first().params().at("deEntryIds")), std::string("[\"de0013\"]"));
        // The failure stored nothing for de0013, so the next call asks again.
        QVERIFY(!repo().wordIdBriefMap().contains(QStringLiteral("de0013")));

        runTask(repo().fetchWordDetailsForIds(Ids{QStringLiteral("de0013")}));
        QCOMPARE(svc().requestsFor(QStringLiteral("word.wordsDetails")).size(), 2);
        QVERIFY(repo().wordIdBriefMap().contains(QStringLiteral("de0013")));
    }

    // ---- Forms ----

    void formsAreStoredOnceNonEmpty_data()
    {
        // "Haus__Subs" has forms; "Nix__Subs" is answered with an empty list.
        QTest::addColumn<QString>("lex");
        QTest::addColumn<bool>("hasForms");
        QTest::newRow("known lexeme") << QStringLiteral("Haus__Subs") << true;
        QTest::newRow("empty result asks again") << QStringLiteral("Nix__Subs") << false;
    }

    void formsAreStoredOnceNonEmpty()
    {
        QFETCH(QString, lex);
        QFETCH(bool, hasForms);
        // The WordPos carries the lexeme as "formLex"; the lexeme is also passed separately to the
        // fetch.
        const WordPosPtr pos = WordPos::fromJSON(json::object{{"POS", "NOUN"}, {"formLex", lex.toStdString()}});
        QVERIFY(!repo().hasFormsForLex(lex));
        StoreSignals seen(repo());
        runTask(repo().fetchFormsForWordPosIfNeeded(pos, lex));
        // "forms" is announced even for an empty result, and hasFormsForLex is true after it.
        QCOMPARE(seen.events, QStringList{"forms " + lex});
        QVERIFY(repo().hasFormsForLex(lex));
        const QList<WordForm> *forms = repo().wordFormMap().find(lex);
        QCOMPARE(forms->isEmpty(), !hasForms);
        if (hasForms)
            QCOMPARE(forms->first().wordPos().get(), pos.get());
        runTask(repo().fetchFormsForWordPosIfNeeded(pos, lex));
        // Worked count: a non-empty result answers the second call from storage (1 request); an
        // empty one is asked again (2 requests).
        QCOMPARE(svc().requestsFor(QStringLiteral("word.forms")).size(), hasForms ? 1 : 2);
    }

    void failedFormsStoreNothing()
    {
        // An HTTP 500 answer to the forms request.
        svc().script(QStringLiteral("word.forms"), {.http500 = true});
        const QString lex = QStringLiteral("Haus__Subs");
        runTask(repo().fetchFormsForWordPosIfNeeded(WordPos::fromJSON(json::object{{"POS", "NOUN"}}), lex));
        // A failure leaves the lexeme unknown, so a later call would ask again.
        QVERIFY(!repo().hasFormsForLex(lex));
    }

    // ---- Pronunciation ----

    void entriesReachTheServiceForTheirPronunciation()
    {
        // The full entry is fetched first, because the URL request needs its ttsId.
        runTask(repo().fetchWordDetails(entry(QStringLiteral("Haus"), QStringLiteral("de0010")), std::nullopt));
        const WordPtr full = *repo().wordWDetailsMap().find(QStringLiteral("Haus"));
        QVERIFY(full->ttsId());
        StoreSignals seen(repo());
        // runTask returns the task's value: the URL, or nullopt.
        const std::optional<QString> url = runTask(repo().fetchTTSUrlIfNeeded(full));
        QVERIFY(url);
        QVERIFY(url->contains(QStringLiteral("/tts/")));
        QCOMPARE(svc().requestsFor(QStringLiteral("word.ttsUrl")).size(), 1);
        // The signal is keyed by the entry's ttsId.
        QCOMPARE(seen.events, QStringList{"tts " + *full->ttsId()});
        // A URL still fresh is reused without a request, and is no news.
        QCOMPARE(runTask(repo().fetchTTSUrlIfNeeded(full)), url);
        QCOMPARE(svc().requestsFor(QStringLiteral("word.ttsUrl")).size(), 1);
        // Still one event: the reused URL announced nothing.
        QCOMPARE(seen.events.size(), 1);
    }
};

// Creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TstWordRepository)
#include "tst_word_repository.moc"
