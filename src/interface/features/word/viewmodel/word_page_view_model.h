#pragma once

#include "models/word.h"
#include "platform/qt_audio_player.h"
#include "word_pos_section_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <optional>

class WordRepository;

// The word page's state: the entry shown (replaced by its details once the repository holds
// them), the audio attempt, which explanations show all their phrases and sentences, and what
// every tap on the page does.
class WordPageViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Set once by the page, before it completes.
    Q_PROPERTY(QVariant word READ wordValue WRITE setInitialWord NOTIFY wordChanged)
    Q_PROPERTY(QVariant from READ fromValue WRITE setInitialFrom NOTIFY fromChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool notFound READ notFound NOTIFY notFoundChanged)
    Q_PROPERTY(bool detailsFailed READ detailsFailed NOTIFY detailsFailedChanged)
    Q_PROPERTY(bool loadingTTS READ loadingTTS NOTIFY loadingTTSChanged)
    Q_PROPERTY(QString headword READ headword NOTIFY headwordChanged)
    Q_PROPERTY(QString displayLine READ displayLine NOTIFY displayLineChanged)
    Q_PROPERTY(QString level READ level NOTIFY levelChanged)
    Q_PROPERTY(QString pronunciation READ pronunciation NOTIFY pronunciationChanged)
    Q_PROPERTY(bool hasAudio READ hasAudio NOTIFY hasAudioChanged)
    Q_PROPERTY(bool showsPronunciationRow READ showsPronunciationRow NOTIFY showsPronunciationRowChanged)
    Q_PROPERTY(WordPosSectionModel *sections READ sections CONSTANT)
    Q_PROPERTY(QVariantList relatedWords READ relatedWords NOTIFY relatedWordsChanged)
    // How long the search-word popup stays, and its group: a newer one replaces it.
    Q_PROPERTY(int searchWordPopupMs READ searchWordPopupMs CONSTANT)
    Q_PROPERTY(QString searchWordGroup READ searchWordGroup CONSTANT)

public:
    static constexpr int kNetworkToastMs = 4000;
    static constexpr int kSearchWordPopupMs = 6000;

    // For QML: the application's word store and player; the start step is queued when the page
    // has set the word.
    explicit WordPageViewModel(QObject *parent = nullptr);
    // Queues the start step after the next frame.
    WordPageViewModel(WordRepository &repository, WordPtr word, std::optional<QString> from,
                      AudioPlayer::Factory players = QtAudioPlayer::create, QObject *parent = nullptr);
    ~WordPageViewModel() override;

    void classBegin() override {}
    void componentComplete() override;

    const WordPtr &word() const { return m_word; }
    const std::optional<QString> &from() const { return m_from; }
    bool isLoading() const { return m_isLoading; }
    // The service answered the details request with no entry: the page stops waiting and says so.
    bool notFound() const { return m_notFound; }
    // The details request failed (no answer, an unreadable one): the page keeps the entry it
    // shows, stops waiting and offers to ask again.
    bool detailsFailed() const { return m_detailsFailed; }
    bool loadingTTS() const { return m_loadingTTS; }
    void setLoadingTTS(bool loading);
    bool disposed() const { return m_disposed; }
    int repositoryListenerCount() const { return int(m_repositoryListeners.size()); }

    bool showPhsSentsForE(const std::optional<QString> &text) const;
    void setShowPhsSentsForE(const std::optional<QString> &text, bool value);

    QVariant wordValue() const { return QVariant::fromValue(m_word); }
    void setInitialWord(const QVariant &word);
    QVariant fromValue() const;
    void setInitialFrom(const QVariant &from);
    QString headword() const;
    QString displayLine() const;
    QString level() const;
    QString pronunciation() const;
    bool hasAudio() const;
    bool showsPronunciationRow() const;
    WordPosSectionModel *sections() const { return m_sections; }
    // The related entries that carry a German text: {"de", "cn"}.
    QVariantList relatedWords() const;

    // User actions.
    Q_INVOKABLE void playAudio();
    Q_INVOKABLE void openForms(int section, int chip);
    Q_INVOKABLE void setExplanationExpanded(int section, int explanation, bool expanded);
    Q_INVOKABLE void tapExplanationWord(const QString &word);
    static int searchWordPopupMs() { return kSearchWordPopupMs; }
    static QString searchWordGroup();

    // A word of a phrase or example sentence: asks for the search-word popup of that word.
    Q_INVOKABLE void tapSentenceWord(const QString &word);
    // The keyboard on a word of a phrase or example sentence: the popup of that word, or, when
    // that popup already shows, the word page it offers.
    Q_INVOKABLE void activateSentenceWord(const QString &word);
    // The page reports the popup it shows for a word, and its closing.
    Q_INVOKABLE void searchWordPopupShown(const QString &word);
    Q_INVOKABLE void searchWordPopupClosed();
    // The word whose popup shows; empty while none does.
    const QString &offeredWord() const { return m_offeredWord; }
    // The popup's card.
    Q_INVOKABLE void openSearchWord(const QString &word);
    Q_INVOKABLE void openRelatedWord(int index);
    // Asks for the full entry again after a failed request.
    Q_INVOKABLE void retryDetails();

    // Stops notifying and removes the repository listeners.
    Q_INVOKABLE void dispose();

    // The audio attempt of playAudio(), for callers that wait for its end.
    QCoro::Task<void> playTTS();

Q_SIGNALS:
    // Once per update of the page, after the signals of the properties that changed.
    void changed();
    void wordChanged();
    void fromChanged();
    void isLoadingChanged();
    void notFoundChanged();
    void detailsFailedChanged();
    void loadingTTSChanged();
    void headwordChanged();
    void displayLineChanged();
    void levelChanged();
    void pronunciationChanged();
    void hasAudioChanged();
    void showsPronunciationRowChanged();
    void relatedWordsChanged();
    // The page shows the search-word popup: the word it opens and its label.
    void searchWordRequested(const QString &word, const QString &label);

private:
    void scheduleStart();
    void start();
    void showWord(WordPtr word);
    // Asks for the full entry; a page still waiting then shows the entry answered, not found, or
    // the failure.
    QCoro::Task<void> fetchDetails();
    void notify();
    // What the properties showed when last notified; each signal goes out only on a change.
    struct Shown
    {
        WordPtr word;
        std::optional<QString> from;
        bool isLoading = true;
        bool notFound = false;
        bool detailsFailed = false;
        bool loadingTTS = false;
        QString headword;
        QString displayLine;
        QString level;
        QString pronunciation;
        bool hasAudio = false;
        bool showsPronunciationRow = false;
        QVariantList relatedWords;
    };
    Shown shown() const;
    // Each related entry with a German text: its German and Chinese texts.
    QList<std::pair<QString, QString>> relatedEntries() const;

    WordRepository *m_repository;
    AudioPlayer::Factory m_players;
    WordPtr m_word;
    std::optional<QString> m_from;
    bool m_isLoading = true;
    bool m_notFound = false;
    bool m_detailsFailed = false;
    bool m_loadingTTS = false;
    std::map<std::optional<QString>, bool> m_expandedExplanations;
    QList<QMetaObject::Connection> m_repositoryListeners;
    bool m_disposed = false;
    bool m_started = false;
    QString m_offeredWord;
    std::unique_ptr<AudioPlayer> m_player;
    WordPosSectionModel *m_sections;
    Shown m_shown;
};
