/*
 * Drives the word page: it holds the shown entry, starts loading its details one frame after
 * construction or QML completion, and swaps in fuller entries as the repository gets them. Every
 * state change goes through notify(), which compares a snapshot of all properties with the last
 * one and emits only the changed properties' signals, then changed(). dispose() stops notification
 * and repository listeners, and the asynchronous steps check QPointer and m_disposed because the
 * page can go away while they wait. Tap handlers route to word, forms and related pages or ask the
 * page for the search-word popup.
 */
#include "word_page_view_model.h"

#include "common/overlay/toast_layer.h"
#include "features/word/word_page_route.h"
#include "features/word_forms/word_forms_route.h"
#include "i18n/s.h"
#include "platform/frame_scheduler.h"
#include "repositories/word_repository.h"
#include "util/json_fields.h"
#include "util/run_detached.h"

#include <QPointer>

#include <utility>

namespace {

QString textOf(const boost::json::object &object, const char *key)
{
    // A field that textIn yields nothing for reads as an empty string.
    return JsonFields::textIn(object.if_contains(key)).value_or(QString());
}
} // namespace

WordPageViewModel::WordPageViewModel(QObject *parent)
    : WordPageViewModel(WordRepository::instance(), nullptr, std::nullopt, QtAudioPlayer::create, parent)
{
}

WordPageViewModel::WordPageViewModel(WordRepository &repository, WordPtr word,
                                     std::optional<QString> from, AudioPlayer::Factory players,
                                     QObject *parent)
    : QObject(parent), m_repository(&repository), m_players(std::move(players)),
      m_word(std::move(word)), m_from(std::move(from)),
      m_sections(new WordPosSectionModel(
          [this](const std::optional<QString> &text) { return showPhsSentsForE(text); }, this))
{
    m_sections->setWord(m_word);
    // The snapshot starts from the constructed state, so the first notify() reports only later
    // changes.
    m_shown = shown();
    if (m_word)
        scheduleStart();
}

WordPageViewModel::~WordPageViewModel()
{
    dispose();
}

void WordPageViewModel::componentComplete()
{
    // A word given to the constructor has already queued the start, and m_started makes this
    // second call a no-op; a QML page sets the word first, so its start is queued here.
    if (m_word)
        scheduleStart();
}

void WordPageViewModel::setInitialWord(const QVariant &word)
{
    // Ignored once the start is queued, so the word cannot change under a running fetch, and
    // ignored for a variant that does not convert to WordPtr.
    if (m_started || !word.canConvert<WordPtr>())
        return;
    m_word = word.value<WordPtr>();
    m_sections->setWord(m_word);
    notify();
}

QVariant WordPageViewModel::fromValue() const
{
    return m_from ? QVariant(*m_from) : QVariant();
}

void WordPageViewModel::setInitialFrom(const QVariant &from)
{
    if (m_started)
        return;
    // Only a variant holding exactly a QString counts; any other type, including an empty variant,
    // clears from.
    m_from = from.metaType() == QMetaType::fromType<QString>() ? std::optional<QString>(from.toString())
                                                                : std::nullopt;
    notify();
}

void WordPageViewModel::scheduleStart()
{
    if (m_started)
        return;
    m_started = true;
    // A page destroyed or disposed within that frame skips the start.
    QPointer<WordPageViewModel> self(this);
    FrameScheduler::instance().afterNextFrame([self] {
        if (self && !self->m_disposed)
            self->start();
    });
}

void WordPageViewModel::start()
{
    // A stored detailed entry is shown at once, which clears m_isLoading so fetchDetails drops its
    // own reply. Otherwise the page listens for the repository storing details under this
    // headword.
    if (const WordPtr *found = m_repository->wordWDetailsMap().find(m_word->w())) {
        // No listener: a fresher answer to the request below goes to the repository only.
        showWord(*found);
    } else {
        const auto onDetails = [this](const QString &headword) {
            if (headword != m_word->w())
                return;
            const WordPtr *found = m_repository->wordWDetailsMap().find(m_word->w());
            // Skips the stored entry when it is the very object already shown.
            if (found && found->get() != m_word.get())
                showWord(*found);
        };
        m_repositoryListeners
            << connect(m_repository, &WordRepository::wordDetailsChanged, this, onDetails);
    }
    // The fetch is issued in both branches.
    runDetached(fetchDetails(), this);
}

QCoro::Task<void> WordPageViewModel::fetchDetails()
{
    // Taken before the await because the view model can be destroyed while the request is pending.
    QPointer<WordPageViewModel> self(this);
    auto fetch = m_repository->fetchWordDetails(m_word, m_from);
    const WordRepository::DetailsReply reply = co_await std::move(fetch);
    // Only a page still waiting takes the answer: one shown from the store keeps what it shows.
    if (!self || self->m_disposed || !self->m_isLoading)
        co_return;
    // An answer under another headword (an inflected form asked for) is the entry to show.
    if (reply.entry) {
        self->showWord(reply.entry);
        co_return;
    }
    self->m_isLoading = false;
    // Not found only when the service said so: after a failure the entry may well exist, and the
    // page offers to ask again instead.
    self->m_notFound = reply.answered;
    self->m_detailsFailed = !reply.answered;
    self->notify();
}

void WordPageViewModel::retryDetails()
{
    // Only after a failure and before dispose; it puts the page back into loading so the next
    // reply is accepted.
    if (!m_detailsFailed || m_disposed)
        return;
    m_detailsFailed = false;
    m_isLoading = true;
    notify();
    runDetached(fetchDetails(), this);
}

void WordPageViewModel::showWord(WordPtr word)
{
    m_word = std::move(word);
    // Showing any entry ends loading and clears both the not-found and the failure flags.
    m_isLoading = false;
    m_notFound = false;
    m_detailsFailed = false;
    m_sections->setWord(m_word);
    notify();
}

WordPageViewModel::Shown WordPageViewModel::shown() const
{
    return {m_word,        m_from,      m_isLoading,     m_notFound,    m_detailsFailed,
            m_loadingTTS,  headword(),  displayLine(),   level(),
            pronunciation(), hasAudio(), showsPronunciationRow(), relatedWords()};
}

void WordPageViewModel::notify()
{
    if (m_disposed)
        return;
    // std::exchange stores the new snapshot and returns the previous one for the comparisons
    // below.
    const Shown before = std::exchange(m_shown, shown());
    if (before.word != m_shown.word)
        Q_EMIT wordChanged();
    if (before.from != m_shown.from)
        Q_EMIT fromChanged();
    if (before.isLoading != m_shown.isLoading)
        Q_EMIT isLoadingChanged();
    if (before.notFound != m_shown.notFound)
        Q_EMIT notFoundChanged();
    if (before.detailsFailed != m_shown.detailsFailed)
        Q_EMIT detailsFailedChanged();
    if (before.loadingTTS != m_shown.loadingTTS)
        Q_EMIT loadingTTSChanged();
    if (before.headword != m_shown.headword)
        Q_EMIT headwordChanged();
    if (before.displayLine != m_shown.displayLine)
        Q_EMIT displayLineChanged();
    if (before.level != m_shown.level)
        Q_EMIT levelChanged();
    if (before.pronunciation != m_shown.pronunciation)
        Q_EMIT pronunciationChanged();
    if (before.hasAudio != m_shown.hasAudio)
        Q_EMIT hasAudioChanged();
    if (before.showsPronunciationRow != m_shown.showsPronunciationRow)
        Q_EMIT showsPronunciationRowChanged();
    if (before.relatedWords != m_shown.relatedWords)
        Q_EMIT relatedWordsChanged();
    Q_EMIT changed();
}

void WordPageViewModel::dispose()
{
    // After this, notify() returns at once and the coroutines' checks drop their results.
    m_disposed = true;
    for (const QMetaObject::Connection &listener : std::as_const(m_repositoryListeners))
        disconnect(listener);
    m_repositoryListeners.clear();
}

void WordPageViewModel::setLoadingTTS(bool loading)
{
    if (loading == m_loadingTTS)
        return;
    m_loadingTTS = loading;
    notify();
}

bool WordPageViewModel::showPhsSentsForE(const std::optional<QString> &text) const
{
    // An explanation never toggled reads as collapsed. Keys are the explanations' Chinese texts,
    // so two explanations with equal text share one state.
    const auto found = m_expandedExplanations.find(text);
    return found != m_expandedExplanations.end() && found->second;
}

void WordPageViewModel::setShowPhsSentsForE(const std::optional<QString> &text, bool value)
{
    const auto found = m_expandedExplanations.find(text);
    if (found != m_expandedExplanations.end() && found->second == value)
        return;
    // The section model is told which explanation changed before notify() runs.
    m_expandedExplanations[text] = value;
    m_sections->explanationChanged(text);
    notify();
}

QString WordPageViewModel::headword() const
{
    return m_word ? m_word->w() : QString();
}

QString WordPageViewModel::displayLine() const
{
    // Falls back to the headword when hy is absent.
    return m_word ? m_word->hy().value_or(m_word->w()) : QString();
}

QString WordPageViewModel::level() const
{
    return m_word ? m_word->lvl().value_or(QString()) : QString();
}

QString WordPageViewModel::pronunciation() const
{
    if (!m_word || !m_word->proun() || m_word->proun()->isEmpty())
        return {};
    // Example: a proun of "abc" shows as "/abc/"; an absent or empty one gives an empty string.
    return QLatin1Char('/') + *m_word->proun() + QLatin1Char('/');
}

bool WordPageViewModel::hasAudio() const
{
    return m_word && m_word->ttsId().has_value();
}

bool WordPageViewModel::showsPronunciationRow() const
{
    // The row shows when there is a pronunciation, audio to play, or both.
    return !pronunciation().isEmpty() || hasAudio();
}

QList<std::pair<QString, QString>> WordPageViewModel::relatedEntries() const
{
    QList<std::pair<QString, QString>> out;
    if (!m_word)
        return out;
    for (const boost::json::value &entry : m_word->r()) {
        // An entry without a German text has nothing to show or open.
        const QString de = entry.is_object() ? textOf(entry.get_object(), "de") : QString();
        if (!de.isEmpty())
            out.append({de, textOf(entry.get_object(), "cn")});
    }
    return out;
}

QVariantList WordPageViewModel::relatedWords() const
{
    QVariantList out;
    for (const auto &[de, cn] : relatedEntries())
        out.append(QVariantMap{{QStringLiteral("de"), de}, {QStringLiteral("cn"), cn}});
    return out;
}

void WordPageViewModel::playAudio()
{
    runDetached(playTTS(), this);
}

QCoro::Task<void> WordPageViewModel::playTTS()
{
    // A tap while audio is loading is ignored.
    if (m_loadingTTS || !m_word)
        co_return;
    QPointer<WordPageViewModel> self(this);
    setLoadingTTS(true);
    // A fresh player for each attempt replaces, and so destroys, the one from the previous
    // attempt.
    m_player = m_players();
    AudioPlayer *player = m_player.get();
    // Copied so the request uses the entry that was tapped even if m_word changes during the
    // await.
    const WordPtr word = m_word;
    const std::optional<QString> url = co_await m_repository->fetchTTSUrlIfNeeded(word);
    if (!self)
        co_return;
    if (!url) {
        // No URL means the request failed; a toast reports it, and loading still ends below.
        ToastLayer::instance().showText(S::current().network_issue_please_check(), kNetworkToastMs);
    } else if (player) {
        const QUrl address(*url);
        const bool started = co_await player->play(address);
        // The play result is unused, and loading ends whether playback started or not.
        Q_UNUSED(started);
        if (!self)
            co_return;
    }
    setLoadingTTS(false);
}

void WordPageViewModel::openForms(int section, int chip)
{
    // Out-of-range section or chip indices are ignored.
    if (!m_word || section < 0 || section >= m_word->pl().size())
        return;
    const WordPosPtr pos = m_word->pl().at(section);
    const QList<WordPos::FormsChip> chips = pos->formsChips();
    if (chip < 0 || chip >= chips.size())
        return;
    const QString lex = chips.at(chip).lex;
    // The forms fetch is started without being awaited, and navigation follows at once.
    runDetached(m_repository->fetchFormsForWordPosIfNeeded(pos, lex), m_repository);
    WordFormsRoute::open(m_word, pos, lex);
}

void WordPageViewModel::setExplanationExpanded(int section, int explanation, bool expanded)
{
    if (!m_word || section < 0 || section >= m_word->pl().size())
        return;
    const auto &eList = m_word->pl().at(section)->eList();
    if (!eList || explanation < 0 || explanation >= eList->size())
        return;
    // Expansion is keyed by the explanation's Chinese text, the same key showPhsSentsForE reads.
    setShowPhsSentsForE(eList->at(explanation).cn(), expanded);
}

void WordPageViewModel::tapExplanationWord(const QString &word)
{
    WordPageRoute::openHeadword(word, WordPageRoute::kFromExplain);
}

QString WordPageViewModel::searchWordGroup()
{
    return QStringLiteral("searchWord");
}

void WordPageViewModel::tapSentenceWord(const QString &word)
{
    // The label appends the localized detailed-explanation text to the word.
    Q_EMIT searchWordRequested(word, word + S::current().detailed_explaination());
}

void WordPageViewModel::activateSentenceWord(const QString &word)
{
    // An empty word never matches, so while no popup shows every activation asks for one.
    if (!m_offeredWord.isEmpty() && m_offeredWord == word)
        openSearchWord(word);
    else
        tapSentenceWord(word);
}

void WordPageViewModel::searchWordPopupShown(const QString &word)
{
    m_offeredWord = word;
}

void WordPageViewModel::searchWordPopupClosed()
{
    m_offeredWord.clear();
}

void WordPageViewModel::openSearchWord(const QString &word)
{
    WordPageRoute::openHeadword(word, WordPageRoute::kFromExplain);
}

void WordPageViewModel::openRelatedWord(int index)
{
    // The index counts only entries with a German text, in the same order relatedWords lists them.
    const QList<std::pair<QString, QString>> entries = relatedEntries();
    if (index < 0 || index >= entries.size())
        return;
    WordPageRoute::openHeadword(entries.at(index).first, WordPageRoute::kFromRelated);
}
