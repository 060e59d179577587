#pragma once
// The one store of dictionary entries in the process: debounced lookups of which only the newest
// request's reply is shown, full entries, entries by id, inflected forms, and the three cache files
// that keep the entries across runs.
#include "models/word.h"
#include "models/word_form.h"
#include "models/word_pos.h"
#include "repositories/temporary_cache_files.h"
#include "repositories/word_cache.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Feedback;
struct MeLookupRecord;
class QTimer;

class WordRepository : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool fetchingWordList READ fetchingWordList NOTIFY wordLookupListChanged)
    Q_PROPERTY(bool hasWordLookupList READ hasWordLookupList NOTIFY wordLookupListChanged)
    Q_PROPERTY(QVariantList wordLookupList READ wordLookupListVariant NOTIFY wordLookupListChanged)

public:
    using WordFormMap = InsertionOrderedMap<QString, QList<WordForm>>;
    // Keys of the id map; the absent key is the one slot of the entries without id.
    using WordIds = QList<std::optional<QString>>;
    // Records a looked-up entry (by its id, absent when it has none) with the user record.
    using LookupRecorder = std::function<void(const std::optional<QString> &wordId, const QString &from)>;

    // The process-wide one, made and wired by the frame's composition root (AppRoot).
    static WordRepository &instance();

    // Throws std::invalid_argument without a recorder: visits would silently go unrecorded. QML
    // gets the composition root's instance (common/core_qml_types.h), never one of its own.
    WordRepository(LookupRecorder recorder, Feedback &feedback, QObject *parent,
                   std::shared_ptr<CacheFiles> files = std::make_shared<TemporaryCacheFiles>());
    ~WordRepository() override;

    // Lookup. The outcome arrives as wordLookupListChanged().
    Q_INVOKABLE void fetchWords(const QString &text);
    Q_INVOKABLE void clearWordLookupList();

    // What a request for the full entry came to.
    struct DetailsReply
    {
        // The entry the service answered, which may have another headword (an inflected form
        // asked for); null when none came.
        WordPtr entry;
        // The service answered, with an entry or with none; false when the request failed.
        bool answered = false;
    };
    // The full entry, by id when the entry has one, else by headword. `from` is the origin of the
    // visit; when given, the lookup is recorded.
    QCoro::Task<DetailsReply> fetchWordDetails(WordPtr word, std::optional<QString> from);
    // Entries missing from the id map; one fetch at a time, a call meanwhile returns at once.
    QCoro::Task<void> fetchWordDetailsForIds(QList<std::optional<QString>> ids);
    Q_INVOKABLE void fetchWordDetailsForIds(const QStringList &ids);
    // Stores the entry under its id, replacing one there. Does not notify: the caller does.
    void cacheWordInWordMap(const WordPtr &word);
    // Store the entry under its headword, and a result list under its search text, replacing what
    // was there; each notifies with its key.
    void cacheWordDetails(const WordPtr &word);
    void cacheSearchResults(const QString &text, QList<WordPtr> results);

    // The entry's pronunciation URL (Word::fetchTTSUrlIfNeeded) through the catching service
    // wrapper; a URL fresh from the service is announced by ttsUrlChanged.
    QCoro::Task<std::optional<QString>> fetchTTSUrlIfNeeded(WordPtr word);

    QCoro::Task<void> fetchFormsForWordPosIfNeeded(WordPosPtr wordPos, QString lex);
    // Whether forms were stored for the lexeme, an empty list included.
    Q_INVOKABLE bool hasFormsForLex(const QString &lex) const;

    // Stops observing the application and cancels a pending lookup.
    void dispose();

    // Caches. After each sign-in: loads the cache files when they were initialised after the
    // dictionary's last update ("entriesUpdatedAt", ISO-8601), otherwise initialises them.
    // `entriesUpdatedAt` is none when the settings' "global" entry lacks a text under that key.
    void loadFromCache(const std::optional<QString> &entriesUpdatedAt);
    // The same from the whole service settings object: nothing happens without a "global" entry,
    // or when it is not an object.
    void loadFromCache(const boost::json::value &settings);
    // Each trims its map, then writes its file; returns whether the file was written.
    bool saveWordIdBriefMapCache();
    bool saveWordWDetailsMapCache();
    bool saveSearchResultsCache();
    // When the application is suspended (or, on mobile, leaves the foreground), when the desktop
    // session asks it to store its data and when it quits, saves each map whose file the cache
    // check has decided about (loaded it, found it absent or unreadable, or initialised it) and
    // that has changed since it was read or written. A run without a cache check, such as one
    // that never signs in, leaves the files as they were.
    void didChangeAppLifecycleState(Qt::ApplicationState state);

    // State.
    const std::optional<QList<WordPtr>> &wordLookupList() const { return m_wordLookupList; }
    bool hasWordLookupList() const { return m_wordLookupList.has_value(); }
    bool fetchingWordList() const { return m_fetchingWordList; }
    bool fetchingWordDetailsForIds() const { return m_fetchingWordDetailsForIds; }
    // The delay of the pending lookup in milliseconds, none when no lookup waits.
    std::optional<int> pendingLookupDelayMs() const;

    // Read-only: every change goes through the operations above.
    const WordIdBriefMap &wordIdBriefMap() const { return m_wordIdBriefMap; }
    const WordWDetailsMap &wordWDetailsMap() const { return m_wordWDetailsMap; }
    const SearchResultsMap &searchResultsMap() const { return m_searchResultsMap; }
    const WordFormMap &wordFormMap() const { return m_wordFormMap; }

    // Whether a change of the id map under `changed` matters to rows built from the first `count`
    // lookup records: one of their entries changed, or one is still missing, which every rebuild
    // asks for again.
    bool concernsLookups(const WordIds &changed, const QList<MeLookupRecord> &records,
                         qsizetype count) const;

    Q_INVOKABLE QVariant wordById(const QString &id) const;
    Q_INVOKABLE QVariant wordDetailsFor(const QString &headword) const;

Q_SIGNALS:
    // Each says what changed, with its key, so a listener redraws only for what it shows.
    // The current result list, or whether a lookup runs.
    void wordLookupListChanged();
    // Entries stored in the id map under these ids: once per reply, never for the entries that a
    // published result list adds.
    void wordsByIdChanged(const WordRepository::WordIds &ids);
    // A full entry stored under its headword.
    void wordDetailsChanged(const QString &headword);
    // A result list stored under its search text, shown or not.
    void searchResultsChanged(const QString &text);
    // The forms stored under the lexeme, an empty list included.
    void wordFormsChanged(const QString &lex);
    // A pronunciation URL fetched for the audio with this id.
    void ttsUrlChanged(const QString &ttsId);

private:
    using RequestKey = std::shared_ptr<const int>;

    void runLookup(const QString &text);
    QCoro::Task<void> lookup(QString text, RequestKey key);
    void publish(QList<WordPtr> list);
    void initializeCache();
    void loadWordMapCached();
    void loadWordDetailsMapCached();
    void loadSearchResultsCached();
    void saveAll();
    void saveChanged();
    QVariantList wordLookupListVariant() const;

    LookupRecorder m_recordLookup;
    Feedback &m_feedback;
    std::shared_ptr<CacheFiles> m_files;
    Word::ServiceCall m_serviceCall;
    std::optional<QList<WordPtr>> m_wordLookupList;
    QTimer *m_lookupDebounceTimer = nullptr;
    QString m_pendingLookupText;
    WordIdBriefMap m_wordIdBriefMap;
    WordWDetailsMap m_wordWDetailsMap;
    SearchResultsMap m_searchResultsMap;
    bool m_fetchingWordList = false;
    bool m_fetchingWordDetailsForIds = false;
    RequestKey m_lookupRequestKey;
    WordFormMap m_wordFormMap;
    QList<QMetaObject::Connection> m_lifecycle;

    // What this run knows of one cache file.
    struct CacheFile
    {
        bool decided = false;      // the cache check has loaded or initialised it
        std::uint64_t syncedAt = 0; // the Revision at which the map last matched the file
    };
    CacheFile m_wordIdBriefMapFile;
    CacheFile m_wordWDetailsMapFile;
    CacheFile m_searchResultsFile;
};
