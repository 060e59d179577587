/*
 * Keeps the dictionary entries the app has seen in four in-memory maps (id to entry, headword to
 * full entry, search text to results, lex to forms) and fetches what is missing from the service.
 * A typed lookup passes a single-shot timer, then the search-results map, then a request tagged
 * with a fresh key; only a reply whose key is still current is shown, but every reply is stored.
 * The id, details and search maps are also kept in three cache files. loadFromCache decides per
 * file whether to read it or overwrite it, and saveChanged later writes only decided files whose
 * maps changed since their last sync. It runs on quit, at session end and on a mobile pause.
 */
#include "repositories/word_repository.h"

#include "i18n/s.h"
#include "models/iso_time.h"
#include "models/me.h"
#include "models/revision.h"
#include "platform/app_lifecycle.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "services/feedback.h"
#include "services/ov_service.h"
#include "util/device.h"
#include "util/json_fields.h"
#include "util/run_detached.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

#include <memory>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <tuple>

Q_LOGGING_CATEGORY(lcWords, "ov.words")

namespace json = boost::json;

namespace {

constexpr int kDebounceMs = 50;
constexpr qsizetype kLongestLookup = 50;
constexpr int kNotFoundToastMs = 4000;
// Preference holding the time the cache files were last initialised; compared with the service's
// "entriesUpdatedAt" to tell whether the files are still current.
const QString kCacheTimeKey = QStringLiteral("firstUpdatedWordMapsCacheAt");


// Resets a flag however the scope is left.
struct FlagReset
{
    // Held weakly, so the flag of a destroyed repository is never written; setting it to null
    // disarms the reset.
    QPointer<WordRepository> owner;
    bool *flag;
    ~FlagReset()
    {
        if (owner)
            *flag = false;
    }
};

// Instants, finer than milliseconds where the text had it.
std::tuple<qint64, int> instantOf(const IsoTime::Instant &i)
{
    // Compared as a tuple: milliseconds first, the sub-millisecond field only on a tie.
    return {i.time.toMSecsSinceEpoch(), i.microsecond};
}

} // namespace

namespace {

QCoro::Task<std::optional<json::value>> callWithTryCatch(QString action, json::object params)
{
    // Hands the reply data on unchanged; this adapter is the m_serviceCall that entries use to
    // fetch their pronunciation URL.
    OVService::Success<json::value> pass = [](json::value data) { return data; };
    // g++ 12 mishandles temporaries inside co_await expressions: every argument is a local.
    auto task = OVService::callFunctionWithTryCatch<json::value>(action, std::move(params), pass);
    std::optional<json::value> data = co_await std::move(task);
    co_return data;
}

} // namespace

WordRepository::WordRepository(LookupRecorder recorder, Feedback &feedback, QObject *parent,
                               std::shared_ptr<CacheFiles> files)
    : QObject(parent), m_recordLookup(std::move(recorder)), m_feedback(feedback), m_files(std::move(files)),
      m_serviceCall(callWithTryCatch), m_lookupDebounceTimer(new QTimer(this))
{
    // Both are required: lookups report through the recorder, and every load and save goes through
    // the files.
    if (!m_recordLookup)
        throw std::invalid_argument("WordRepository needs a lookup recorder");
    if (!m_files)
        throw std::invalid_argument("WordRepository needs its cache files");
    m_lookupDebounceTimer->setSingleShot(true);
    // Reads the pending text when the timer fires, not when it was started, so only the last text
    // given before then is looked up.
    connect(m_lookupDebounceTimer, &QTimer::timeout, this, [this] { runLookup(m_pendingLookupText); });

    // A desktop application is never paused: it quits. Either way the maps are written.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        // Connections are kept in m_lifecycle so that dispose can cut them and no save follows it.
        m_lifecycle << connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            qCDebug(lcWords) << "app quitting, saving cache";
            saveChanged();
        });
        m_lifecycle << connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this,
                               &WordRepository::didChangeAppLifecycleState);
        // The session may end the process without a quit after this.
        m_lifecycle << connect(&AppLifecycle::instance(), &AppLifecycle::commitDataRequested, this, [this] {
            qCDebug(lcWords) << "session ending, saving cache";
            saveChanged();
        });
    }
}

WordRepository::~WordRepository() = default;

// ---- Lookup ----

void WordRepository::fetchWords(const QString &text)
{
    // Busy at once, before any request: the debounce wait already counts as fetching.
    m_fetchingWordList = true;
    m_lookupDebounceTimer->stop();
    const qsizetype length = text.size();
    m_pendingLookupText = text;
    // Short texts go out on the next turn of the event loop, so a burst of edits in one turn sends
    // only the last; texts of 4 to 6 letters wait for the typing to pause.
    m_lookupDebounceTimer->start(length >= 4 && length <= 6 ? kDebounceMs : 0);
}

std::optional<int> WordRepository::pendingLookupDelayMs() const
{
    // Empty when no lookup is waiting; right after fetchWords("haus") it is 50.
    if (!m_lookupDebounceTimer->isActive())
        return std::nullopt;
    return m_lookupDebounceTimer->interval();
}

void WordRepository::runLookup(const QString &text)
{
    // Texts over 50 characters are never sent: an empty list is shown, and resetting the key makes
    // any reply still in flight count as stale.
    if (text.size() > kLongestLookup) {
        m_fetchingWordList = false;
        m_lookupRequestKey.reset();
        publish({});
        return;
    }
    // A stored result is shown without a request; resetting the key keeps an older reply from
    // replacing it.
    if (const QList<WordPtr> *stored = m_searchResultsMap.find(text)) {
        qCDebug(lcWords) << "found cache search result";
        m_fetchingWordList = false;
        m_lookupRequestKey.reset();
        publish(*stored);
        return;
    }
    // Each lookup gets a new object, and keys are compared as pointers, so a reply matches only
    // the key its own lookup made.
    RequestKey key = std::make_shared<const int>(0);
    m_lookupRequestKey = key;
    lookup(text, std::move(key));
}

QCoro::Task<void> WordRepository::lookup(QString text, RequestKey key)
{
    QPointer<WordRepository> self(this);
    json::object params;
    params.emplace("text", JsonFields::toJsonString(text));
    try {
        const QString action = QStringLiteral("word.lookup");
        // The whole list is parsed before anything is shown or stored, so a malformed reply throws
        // JsonFormatError and changes nothing.
        OVService::Success<void> onReply = [self, text, key](json::value data) {
            const json::value *result = data.is_object() ? data.get_object().if_contains("result") : nullptr;
            if (!result || !result->is_array())
                throw JsonFormatError("word.lookup reply: \"result\" is not an array");
            QList<WordPtr> list;
            list.reserve(qsizetype(result->get_array().size()));
            for (const json::value &element : result->get_array()) {
                if (!element.is_object())
                    throw JsonFormatError("word.lookup reply: an entry is not an object");
                list.append(Word::fromJSON(element.get_object()));
            }
            if (!self)
                return;
            // A reply whose key was replaced, or reset by clearWordLookupList or a cached hit, is
            // not shown.
            if (key == self->m_lookupRequestKey) {
                self->m_fetchingWordList = false;
                if (!list.isEmpty())
                    qCDebug(lcWords) << "set search result";
                self->publish(list);
            } else {
                qCDebug(lcWords) << "ignored search result";
            }
            // Kept even when not shown: the next lookup of this text needs no request.
            self->m_searchResultsMap.insertOrAssign(text, std::move(list));
            Q_EMIT self->searchResultsChanged(text);
        };
        auto task = OVService::callFunction(action, std::move(params), onReply);
        co_await std::move(task);
    } catch (const std::exception &) {
        qCDebug(lcWords) << "failed search result";
        // A stale request's failure leaves the busy state to the newest one.
        if (self && key == self->m_lookupRequestKey && self->m_fetchingWordList) {
            self->m_fetchingWordList = false;
            Q_EMIT self->wordLookupListChanged();
        }
    }
}

void WordRepository::publish(QList<WordPtr> list)
{
    m_wordLookupList = std::move(list);
    Q_EMIT wordLookupListChanged();
    const QDateTime now = Clock::now();
    // Entries already held by id keep their stored object and stamp; only new ones are added and
    // stamped. Entries without an id share one absent key, so only the first of them is kept.
    for (const WordPtr &word : *m_wordLookupList) {
        if (m_wordIdBriefMap.insertIfAbsent(word->id(), word))
            word->setCachedAt(now);
    }
}

void WordRepository::clearWordLookupList()
{
    // Dropping the key means a reply still in flight is stored but not shown.
    m_wordLookupList.reset();
    m_lookupDebounceTimer->stop();
    m_lookupRequestKey.reset();
    Q_EMIT wordLookupListChanged();
}

QVariantList WordRepository::wordLookupListVariant() const
{
    // Also empty when no list is held, which QML cannot tell apart from an empty result.
    QVariantList out;
    if (m_wordLookupList) {
        out.reserve(m_wordLookupList->size());
        for (const WordPtr &word : *m_wordLookupList)
            out.append(QVariant::fromValue(word));
    }
    return out;
}

bool WordRepository::concernsLookups(const WordIds &changed, const QList<MeLookupRecord> &records,
                                     qsizetype count) const
{
    // The count is clamped to the records present: 10 with 3 records reads 3, and a negative count
    // reads none, giving false.
    const QList<MeLookupRecord> read =
        records.first(std::clamp<qsizetype>(count, 0, records.size()));
    return std::any_of(read.begin(), read.end(), [&](const MeLookupRecord &record) {
        // A record concerns the lookups when its entry changed or is not yet held by id.
        return changed.contains(record.wordId) || !m_wordIdBriefMap.contains(record.wordId);
    });
}

QVariant WordRepository::wordById(const QString &id) const
{
    const WordPtr *word = m_wordIdBriefMap.find(id);
    // A null QVariant when the id is not held.
    return word ? QVariant::fromValue(*word) : QVariant();
}

QVariant WordRepository::wordDetailsFor(const QString &headword) const
{
    const WordPtr *word = m_wordWDetailsMap.find(headword);
    return word ? QVariant::fromValue(*word) : QVariant();
}

// ---- Entries ----

QCoro::Task<WordRepository::DetailsReply> WordRepository::fetchWordDetails(WordPtr word, std::optional<QString> from)
{
    QPointer<WordRepository> self(this);
    json::object params;
    // An entry with an id is asked for by id, one without by its headword.
    if (word->id())
        params.emplace("deEntryId", JsonFields::toJsonString(*word->id()));
    else
        params.emplace("word", JsonFields::toJsonString(word->w()));

    const QString action = QStringLiteral("word.details");
    DetailsReply reply;
    // The reply lives in the coroutine frame, which stays alive while the call is awaited, so
    // capturing it by reference is sound here.
    OVService::Success<void> onReply = [self, from, &reply](json::value data) {
            const json::value *entry = data.is_object() ? data.get_object().if_contains("word") : nullptr;
            // A missing or null "word" is an answer with no entry: answered, and no entry set.
            if (!entry || entry->is_null()) {
                reply.answered = true;
                return;
            }
            // A malformed entry throws here and fails the call as a whole.
            const WordPtr fetched = Word::fromJSON(*entry);
            reply = {fetched, true};
            if (!self)
                return;
            // Stored in both maps under its id and its headword, stamped, and only then is the
            // lookup reported, when an origin was given.
            self->m_wordIdBriefMap.insertOrAssign(fetched->id(), fetched);
            self->m_wordWDetailsMap.insertOrAssign(fetched->w(), fetched);
            fetched->setCachedAt(Clock::now());
            Q_EMIT self->wordDetailsChanged(fetched->w());
            Q_EMIT self->wordsByIdChanged({fetched->id()});
            if (from)
                self->m_recordLookup(fetched->id(), *from);
    };
    // The feedback outlives the repository.
    // An error code is the service's answer that it has no such entry; the empty code follows a
    // request that failed, whose entry is unknown.
    OVService::Failed<void> onFailure = [&feedback = m_feedback, &reply](QString code) {
        // The message is shown in both cases; only `answered` tells an unknown entry from a failed
        // request.
        reply.answered = !code.isEmpty();
        feedback.showMessage(S::current().cannot_find_word(), kNotFoundToastMs);
        qCDebug(lcWords) << "no word found from worddetail api";
    };
    auto task = OVService::callFunctionWithTryCatch(action, std::move(params), onReply, onFailure);
    co_await std::move(task);
    co_return reply;
}

void WordRepository::fetchWordDetailsForIds(const QStringList &ids)
{
    QList<std::optional<QString>> list;
    list.reserve(ids.size());
    for (const QString &id : ids)
        list.append(id);
    // Runs detached with this object as its context; callers get no result and learn of new
    // entries by wordsByIdChanged.
    runDetached(fetchWordDetailsForIds(std::move(list)), this);
}

QCoro::Task<void> WordRepository::fetchWordDetailsForIds(QList<std::optional<QString>> ids)
{
    // A call made while one runs is dropped, not queued.
    if (ids.isEmpty() || m_fetchingWordDetailsForIds)
        co_return;
    m_fetchingWordDetailsForIds = true;
    // Clears the busy flag on every exit, including the early returns below.
    FlagReset reset{this, &m_fetchingWordDetailsForIds};

    // Only ids not already held are asked for: with ids [a, b] and a held, only b is sent; if all
    // are held no request is made.
    json::array missing;
    for (const std::optional<QString> &id : ids) {
        // A record without a word id names no entry to ask for.
        if (id && !m_wordIdBriefMap.contains(id))
            missing.push_back(JsonFields::toJsonString(*id));
    }
    if (missing.empty())
        co_return;

    QPointer<WordRepository> self(this);
    json::object params;
    params.emplace("deEntryIds", std::move(missing));
    const QString action = QStringLiteral("word.wordsDetails");
    // Shared so the reply handler and this coroutine fill and read the same list.
    auto stored = std::make_shared<WordIds>();
    OVService::Success<void> onReply = [self, stored](json::value data) {
        const json::value *words = data.is_object() ? data.get_object().if_contains("words") : nullptr;
        if (!words || words->is_null())
            return;
        if (!words->is_array())
            throw JsonFormatError("word.wordsDetails reply: \"words\" is not an array");
        if (words->get_array().empty())
            return;
        // Read all before storing any: a malformed entry fails the reply as a whole.
        QList<WordPtr> fetched;
        for (const json::value &element : words->get_array())
            fetched.append(Word::fromJSON(element));
        if (!self)
            return;
        stored->reserve(fetched.size());
        for (const WordPtr &word : fetched) {
            self->cacheWordInWordMap(word);
            stored->append(word->id());
        }
    };
    auto task = OVService::callFunctionWithTryCatch(action, std::move(params), onReply);
    co_await std::move(task);
    // After destruction the guard's weak owner is null too, so nothing is touched.
    if (!self)
        co_return;
    // The guard ends before the news: a listener that still misses an entry may ask at once.
    reset.owner = nullptr;
    m_fetchingWordDetailsForIds = false;
    if (!stored->isEmpty())
        Q_EMIT wordsByIdChanged(*stored);
}

void WordRepository::cacheWordInWordMap(const WordPtr &word)
{
    // Stamps the entry but emits nothing; its callers send wordsByIdChanged for a whole batch.
    m_wordIdBriefMap.insertOrAssign(word->id(), word);
    word->setCachedAt(Clock::now());
}

void WordRepository::cacheWordDetails(const WordPtr &word)
{
    // Unlike cacheWordInWordMap, this does not stamp the entry.
    m_wordWDetailsMap.insertOrAssign(word->w(), word);
    Q_EMIT wordDetailsChanged(word->w());
}

void WordRepository::cacheSearchResults(const QString &text, QList<WordPtr> results)
{
    m_searchResultsMap.insertOrAssign(text, std::move(results));
    Q_EMIT searchResultsChanged(text);
}

QCoro::Task<std::optional<QString>> WordRepository::fetchTTSUrlIfNeeded(WordPtr word)
{
    QPointer<WordRepository> self(this);
    // The stamp before the fetch is what tells a fresh reply from a reused URL afterwards.
    const std::optional<QDateTime> fetchedBefore = word->ttsUrlFetchedAt();
    auto fetch = word->fetchTTSUrlIfNeeded(m_serviceCall);
    std::optional<QString> url = co_await std::move(fetch);
    // Only a reply stamps the entry; a reused URL is no news.
    if (self && word->ttsId() && word->ttsUrlFetchedAt() != fetchedBefore)
        Q_EMIT self->ttsUrlChanged(*word->ttsId());
    co_return url;
}

QCoro::Task<void> WordRepository::fetchFormsForWordPosIfNeeded(WordPosPtr wordPos, QString lex)
{
    // Only a non-empty list skips the request; a lex whose earlier reply held no forms is asked
    // again.
    if (const QList<WordForm> *forms = m_wordFormMap.find(lex); forms && !forms->isEmpty())
        co_return;
    QPointer<WordRepository> self(this);
    json::object params;
    params.emplace("lex", JsonFields::toJsonString(lex));
    const QString action = QStringLiteral("word.forms");
    OVService::Success<void> onReply = [self, wordPos, lex](json::value data) {
        const json::value *result = data.is_object() ? data.get_object().if_contains("result") : nullptr;
        QList<WordForm> forms;
        // A reply without a "result" array still stores an empty list and emits wordFormsChanged.
        if (result && result->is_array()) {
            forms.reserve(qsizetype(result->get_array().size()));
            for (const json::value &element : result->get_array())
                forms.append(WordForm::fromJSON(wordPos, element));
        }
        if (!self)
            return;
        self->m_wordFormMap.insertOrAssign(lex, std::move(forms));
        Q_EMIT self->wordFormsChanged(lex);
    };
    auto task = OVService::callFunctionWithTryCatch(action, std::move(params), onReply);
    co_await std::move(task);
}

bool WordRepository::hasFormsForLex(const QString &lex) const
{
    // True also for a lex whose reply held no forms.
    return m_wordFormMap.contains(lex);
}

void WordRepository::dispose()
{
    // After this neither quit, pause nor session end saves the maps; requests already running are
    // not stopped.
    for (const QMetaObject::Connection &c : std::as_const(m_lifecycle))
        disconnect(c);
    m_lifecycle.clear();
    m_lookupDebounceTimer->stop();
}

// ---- Caches ----

void WordRepository::loadFromCache(const json::value &settings)
{
    const json::value *global = settings.is_object() ? settings.get_object().if_contains("global") : nullptr;
    // Without "global" nothing is decided: the files are neither read nor overwritten, and later
    // saves skip them.
    if (!global)
        return;
    if (!global->is_object()) {
        qCDebug(lcWords) << "settings: \"global\" is not an object, caches left alone";
        return;
    }
    const json::value *updated = global->get_object().if_contains("entriesUpdatedAt");
    loadFromCache(JsonFields::textIn(updated));
}

void WordRepository::loadFromCache(const std::optional<QString> &entriesUpdatedAt)
{
    // No stored time, or one that cannot be parsed, leads to initializeCache below.
    const std::optional<QString> stored = Preferences::instance().getString(kCacheTimeKey);
    const std::optional<IsoTime::Instant> cachedAt = stored ? IsoTime::parse(*stored) : std::nullopt;
    // A stored time that cannot be read is as none: the files are made afresh rather than left
    // unread for every later start.
    if (stored && !cachedAt)
        qCDebug(lcWords) << "stored cache time unreadable, caches initialised again";
    if (cachedAt) {
        const std::optional<IsoTime::Instant> updatedAt =
            entriesUpdatedAt ? IsoTime::parse(*entriesUpdatedAt) : std::nullopt;
        // Without the service's time there is no telling whether the files are current: leave
        // them be.
        if (!updatedAt) {
            qCDebug(lcWords) << "cache times unreadable, caches left alone";
            return;
        }
        // Strictly later only: with files from 10:00 and entries updated at 09:00 they are read;
        // updated at 10:00 or 11:00, they are overwritten.
        if (instantOf(*cachedAt) > instantOf(*updatedAt)) {
            loadWordMapCached();
            loadWordDetailsMapCached();
            loadSearchResultsCached();
            qCDebug(lcWords) << "Loaded cached wordmaps.";
            return;
        }
    }
    initializeCache();
}

void WordRepository::initializeCache()
{
    qCDebug(lcWords) << "Initializing cache";
    // The new time is stored before the write, and the maps as held now, possibly empty, replace
    // all three files.
    Preferences::instance().setString(kCacheTimeKey, IsoTime::format(Clock::now()));
    saveAll();
}

void WordRepository::saveAll()
{
    saveWordIdBriefMapCache();
    saveWordWDetailsMapCache();
    saveSearchResultsCache();
}

namespace {

bool changedSince(const WordPtr &word, std::uint64_t revision)
{
    // Each entry carries the revision of its last change, so a revision above the file's sync
    // point means it changed after the file was written.
    return word->revision() > revision;
}

bool changedSince(const QList<WordPtr> &list, std::uint64_t revision)
{
    return std::any_of(list.begin(), list.end(),
                       [revision](const WordPtr &w) { return changedSince(w, revision); });
}

// Entries are shared and change in place (their stamp, their pronunciation URL), so a map has
// changed when its keys or values did or any entry it holds did.
template<typename Map>
bool changedSince(const Map &map, std::uint64_t revision)
{
    if (map.revision() > revision)
        return true;
    return std::any_of(map.begin(), map.end(),
                       [revision](const auto &entry) { return changedSince(entry.second, revision); });
}

template<typename Map>
bool save(CacheFiles &files, Map &map, const QString &fileName, bool &decided, std::uint64_t &syncedAt)
{
    // Trimmed before writing, so the file and the map hold the same trimmed entries.
    WordCache::trim(map);
    // Decided even when the write fails, so a later saveChanged tries again; syncedAt moves only
    // on success.
    decided = true;
    if (!files.write(fileName, [&map](const WordCache::TextSink &sink) { return WordCache::encode(map, sink); }))
        return false;
    syncedAt = Revision::current();
    return true;
}

// Reads one file into a map; any failure leaves the map empty, the former content gone either way.
template<typename Map, typename Decode>
void loadInto(CacheFiles &files, Map &map, const QString &fileName, Decode decode, const char *message)
{
    map.clear();
    const std::optional<std::string> bytes = files.read(fileName);
    if (!bytes)
        return;
    try {
        // decode either returns the whole map or throws, so a failed file leaves the map empty.
        map = decode(*bytes);
        qCDebug(lcWords).noquote() << message << map.size();
    } catch (const std::exception &) {
        qCDebug(lcWords) << "cache file unreadable:" << fileName;
    }
}

} // namespace

void WordRepository::saveChanged()
{
    // A map is written only when its file was decided by a load or save, and only when it or an
    // entry in it changed since that file's sync.
    if (m_wordIdBriefMapFile.decided && changedSince(m_wordIdBriefMap, m_wordIdBriefMapFile.syncedAt))
        saveWordIdBriefMapCache();
    if (m_wordWDetailsMapFile.decided && changedSince(m_wordWDetailsMap, m_wordWDetailsMapFile.syncedAt))
        saveWordWDetailsMapCache();
    if (m_searchResultsFile.decided && changedSince(m_searchResultsMap, m_searchResultsFile.syncedAt))
        saveSearchResultsCache();
}

bool WordRepository::saveWordIdBriefMapCache()
{
    return save(*m_files, m_wordIdBriefMap, WordCache::kWordIdBriefMapFile, m_wordIdBriefMapFile.decided,
                m_wordIdBriefMapFile.syncedAt);
}

bool WordRepository::saveWordWDetailsMapCache()
{
    return save(*m_files, m_wordWDetailsMap, WordCache::kWordWDetailsMapFile, m_wordWDetailsMapFile.decided,
                m_wordWDetailsMapFile.syncedAt);
}

bool WordRepository::saveSearchResultsCache()
{
    return save(*m_files, m_searchResultsMap, WordCache::kSearchResultsFile, m_searchResultsFile.decided,
                m_searchResultsFile.syncedAt);
}

void WordRepository::loadWordMapCached()
{
    loadInto(*m_files, m_wordIdBriefMap, WordCache::kWordIdBriefMapFile, WordCache::decodeWordIdBriefMap,
             "Loaded cached wordmaps");
    // Decided even when the file was missing or unreadable; the sync point is taken after loading,
    // so the loaded contents count as unchanged.
    m_wordIdBriefMapFile = {true, Revision::current()};
}

void WordRepository::loadWordDetailsMapCached()
{
    loadInto(*m_files, m_wordWDetailsMap, WordCache::kWordWDetailsMapFile, WordCache::decodeWordWDetailsMap,
             "loaded word details map cache");
    m_wordWDetailsMapFile = {true, Revision::current()};
}

void WordRepository::loadSearchResultsCached()
{
    loadInto(*m_files, m_searchResultsMap, WordCache::kSearchResultsFile, WordCache::decodeSearchResults,
             "loaded search results from cache");
    m_searchResultsFile = {true, Revision::current()};
}

void WordRepository::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    // Suspended is where a mobile system may end the process unasked; Inactive on mobile is the
    // last state some systems report before that.
    const bool paused = state == Qt::ApplicationSuspended || (state == Qt::ApplicationInactive && Device::isMobile());
    // Active and Hidden states save nothing; quit and session end are handled in the constructor.
    if (!paused)
        return;
    qCDebug(lcWords) << "app paused, saving cache";
    saveChanged();
}
