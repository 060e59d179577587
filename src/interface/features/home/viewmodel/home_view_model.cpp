#include "home_view_model.h"

#include "features/search/search_route.h"
#include "features/user/account/account_route.h"
#include "features/user/wordbooks/bloc/app_wordbooks.h"
#include "features/user/wordbooks/bloc/wordbooks_cubit.h"
#include "features/user/wordbooks/wordbooks_routes.h"
#include "features/webview/web_view_sheet_model.h"
#include "features/word/word_page_route.h"
#include "platform/frame_scheduler.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "platform/update_prompt.h"
#include "repositories/user_repository.h"
#include "repositories/word_repository.h"
#include "routers/navigator.h"
#include "util/device.h"
#include "util/run_detached.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QTimer>

#include <memory>

namespace {

QCoro::Task<void> realDelay(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

// Runs a task whose failure is not the caller's business.
QCoro::Task<void> ignoringFailure(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

QCoro::Task<void> jumpToTopAfter(QCoro::Task<void> delay, QPointer<HomeViewModel> self, std::shared_ptr<bool> jumped)
{
    co_await std::move(delay);
    *jumped = true;
    if (self)
        Q_EMIT self->scrollRequested(0, 0);
}

QUrl staticPage(const char *path)
{
    return Settings::instance().apiBaseUrl().resolved(QUrl(QLatin1String(path)));
}

} // namespace

HomeViewModel::HomeViewModel(QObject *parent)
    : HomeViewModel(UserRepository::instance(), WordRepository::instance(), realDelay,
                    AppWordbooks::wordbooksCubit(), parent)
{
    // The page is wrapped in the platform's update prompt; desktop platforms have none.
    runDetached(UpdatePrompt::instance().checkOnce(), this);
}

HomeViewModel::HomeViewModel(UserRepository &users, WordRepository &words, Delay delay,
                             WordbooksCubit *wordbooks, QObject *parent)
    : QObject(parent), m_users(&users), m_words(&words), m_wordbooks(wordbooks),
      m_delay(std::move(delay)),
      m_history(new HomeLookupHistoryModel(this))
{
    connect(&users, &UserRepository::changed, this, [this] {
        Q_EMIT userChanged();
        refresh();
        // A sign-out or forced sign-out whose new anonymous session could not be had: signed in
        // again as at start-up, after the first wait, since the service has only just failed.
        if (m_loginStarted && !m_retrying && m_users && !m_users->me())
            runDetached(retryLogin(1), this);
    });
    // A sign-out clears the record before the next one arrives: the history goes with it.
    connect(&users, &UserRepository::userIdChanged, this, [this] {
        Q_EMIT userChanged();
        refresh();
    });
    connect(&words, &WordRepository::wordsByIdChanged, this,
            [this](const WordRepository::WordIds &ids) {
                if (m_users->me()
                    && m_words->concernsLookups(ids, m_users->me()->lookupRecords(), kHistoryRows))
                    refresh();
            });
    refresh();
    // Not awaited: the dialog or the sign-in loop goes on by itself.
    runDetached(showTCIfNeeded(), this);
}

HomeViewModel::~HomeViewModel() = default;

bool HomeViewModel::hasUser() const
{
    return m_users && m_users->me().has_value();
}

void HomeViewModel::refresh()
{
    if (!m_users || !m_words)
        return;
    QList<WordPtr> rows;
    if (const std::optional<Me> &me = m_users->me()) {
        // Once per run: later loads come from the wordbook screens themselves.
        if (m_wordbooks && m_wordbooks->state().status == NetworkStatus::initial)
            loadWordbooks();
        QList<std::optional<QString>> missing;
        const QList<MeLookupRecord> &records = me->lookupRecords();
        for (qsizetype i = 0; i < records.size() && i < kHistoryRows; ++i) {
            if (const WordPtr *word = m_words->wordIdBriefMap().find(records[i].wordId))
                rows.append(*word);
            else
                missing.append(records[i].wordId);
        }
        // Single-flight in the repository, which notifies when they arrive.
        if (!missing.isEmpty())
            runDetached(m_words->fetchWordDetailsForIds(std::move(missing)), m_words);
    }
    m_history->setWords(std::move(rows));
}

void HomeViewModel::loadWordbooks()
{
    if (m_wordbooks)
        m_wordbooks->loadWordbooks();
}

// ---- Consent and sign-in ----

QCoro::Task<void> HomeViewModel::showTCIfNeeded()
{
    if (m_termsChecked) {
        login();
        co_return;
    }
    m_termsChecked = true;
    if (Preferences::instance().contains(kTermsAcceptedKey))
        login();
    else
        showTCToast();
}

QCoro::Task<void> HomeViewModel::setTCAgreed()
{
    Preferences::instance().setBool(kTermsAcceptedKey, true);
    login();
    co_return;
}

void HomeViewModel::login()
{
    m_loginStarted = true;
    runDetached(retryLogin(0), this);
}

QCoro::Task<void> HomeViewModel::retryLogin(int first)
{
    QPointer<HomeViewModel> self(this);
    if (m_retrying)
        co_return;
    m_retrying = true;
    // Without device information the requests carry less, but signing in still matters more.
    auto load = ignoringFailure(Device::load());
    co_await std::move(load);
    for (int n = first;; ++n) {
        if (!self || !self->m_users || self->m_users->me())
            break;
        const std::chrono::milliseconds wait(2000 * n);
        qDebug().noquote() << "Retry login in" << wait.count() / 1000 << "s";
        auto delay = m_delay(wait);
        co_await std::move(delay);
        if (!self || !self->m_users)
            co_return;
        if (self->m_users->me())
            break;
        try {
            auto attempt = self->m_users->signIn();
            co_await std::move(attempt);
        } catch (...) {
            // Only delays the next attempt; the repository has shown its own message.
        }
    }
    if (self)
        self->m_retrying = false;
}

void HomeViewModel::showTCToast()
{
    setConsentDialog(TermsConsentDialog);
}

void HomeViewModel::showSecondTCDialog()
{
    setConsentDialog(SecondTermsConsentDialog);
}

void HomeViewModel::setConsentDialog(ConsentDialog dialog)
{
    if (dialog == m_consentDialog)
        return;
    m_consentDialog = dialog;
    Q_EMIT consentDialogChanged();
}

void HomeViewModel::consentDialogClosed(ConsentDialog dialog)
{
    if (dialog == m_consentDialog)
        setConsentDialog(NoConsentDialog);
}

void HomeViewModel::agreeTerms()
{
    consentDialogClosed(TermsConsentDialog);
    runDetached(setTCAgreed(), this);
}

void HomeViewModel::disagreeTerms()
{
    showSecondTCDialog();
}

void HomeViewModel::confirmSecondDialog()
{
    showTCToast();
}

void HomeViewModel::openContract()
{
    showWebViewBottomModal(staticPage("/stac/tc_contract_zh.html"));
}

void HomeViewModel::openPrivacy()
{
    showWebViewBottomModal(staticPage("/stac/tc_privacy_zh.html"));
}

// ---- Buttons ----

void HomeViewModel::tapAccount()
{
    if (hasUser())
        AccountRoute::open();
}

void HomeViewModel::tapWordbooks()
{
    if (!hasUser())
        return;
    WordbooksRoute::open();
    loadWordbooks();
}

void HomeViewModel::tapSearchBar(qreal pageHeight)
{
    if (!hasUser()) {
        if (m_users)
            runDetached(ignoringFailure(m_users->signIn()), this);
        return;
    }
    animateToSearchMode(0.618 * pageHeight - 52);
    QTimer::singleShot(0, this, [] { SearchRoute::fadeIn(); });
}

void HomeViewModel::tapHistoryRow(int row)
{
    if (row < 0 || row >= m_history->rows().size())
        return;
    WordPageRoute::open(m_history->rows().at(row), WordPageRoute::kFromHistory);
}

// ---- Scrolling ----

bool HomeViewModel::hideOrShowResultList(bool scrollEnded)
{
    if (scrollEnded) {
        QPointer<HomeViewModel> self(this);
        FrameScheduler::instance().afterNextFrame([self] {
            if (self)
                self->scrollToOffset(0);
        });
    }
    return false;
}

void HomeViewModel::scrollToOffset(qreal offset)
{
    Q_EMIT scrollRequested(offset, kScrollDurationMs);
}

void HomeViewModel::animateToSearchMode(qreal offset)
{
    QPointer<HomeViewModel> self(this);
    auto jumped = std::make_shared<bool>(false);
    FrameScheduler::instance().afterNextFrame([self, offset, jumped] {
        if (!self)
            return;
        self->scrollToOffset(offset);
        // The frame came after the jump (a loaded machine): the animation would leave the page
        // scrolled under the search page, so it is cut short at once.
        if (*jumped)
            Q_EMIT self->scrollRequested(0, 0);
    });
    // Cuts that animation short, so the page is at the top again under the search page.
    runDetached(jumpToTopAfter(m_delay(kSearchModeJumpDelay), self, jumped), this);
}
