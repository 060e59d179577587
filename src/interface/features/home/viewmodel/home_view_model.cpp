#include "home_view_model.h"

#include "app/my_app.h"
#include "common/overlay/toast_layer.h"
#include "features/user/wordbooks/bloc/wordbooks_cubit.h"
#include "features/webview/web_view_sheet_model.h"
#include "platform/frame_scheduler.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "platform/update_prompt.h"
#include "repositories/user_repository.h"
#include "repositories/word_repository.h"
#include "routers/navigator.h"
#include "routers/route_arguments.h"
#include "util/device.h"
#include "util/run_detached.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QTimer>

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

QCoro::Task<void> jumpToTopAfter(QCoro::Task<void> delay, QPointer<HomeViewModel> self)
{
    co_await std::move(delay);
    if (self)
        Q_EMIT self->scrollRequested(0, 0);
}

PopupOptions dialogOptions()
{
    PopupOptions options;
    options.backgroundColor = QColor(0, 0, 0, 100);
    options.tapThrough = false;
    options.closeOnBackgroundTap = false;
    options.group = ToastLayer::dialogGroup();
    return options;
}

QUrl staticPage(const char *path)
{
    return Settings::instance().apiBaseUrl().resolved(QUrl(QLatin1String(path)));
}

} // namespace

HomeViewModel::HomeViewModel(QObject *parent)
    : HomeViewModel(UserRepository::instance(), WordRepository::instance(), realDelay,
                    MyAppState::instance().wordbooksCubit(), parent)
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
    });
    // A sign-out clears the record before the next one arrives: the history goes with it.
    connect(&users, &UserRepository::userIdChanged, this, [this] {
        Q_EMIT userChanged();
        refresh();
    });
    connect(&words, &WordRepository::changed, this, &HomeViewModel::refresh);
    refresh();
    // Not awaited: the dialog or the sign-in loop goes on by itself.
    runDetached(showTCIfNeeded(), this);
}

HomeViewModel::~HomeViewModel()
{
    closeDialog(m_termsDialogId);
    closeDialog(m_secondDialogId);
}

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
    runDetached(retryLogin(), this);
}

QCoro::Task<void> HomeViewModel::retryLogin()
{
    QPointer<HomeViewModel> self(this);
    // Without device information the requests carry less, but signing in still matters more.
    auto load = ignoringFailure(Device::load());
    co_await std::move(load);
    for (int n = 0;; ++n) {
        if (!self || !self->m_users || self->m_users->me())
            co_return;
        qDebug().noquote() << "Retry login in";
        auto wait = m_delay(std::chrono::milliseconds(2000 * n));
        co_await std::move(wait);
        if (!self || !self->m_users)
            co_return;
        try {
            auto attempt = self->m_users->signIn();
            co_await std::move(attempt);
        } catch (...) {
            // Only delays the next attempt; the repository has shown its own message.
        }
    }
}

void HomeViewModel::showTCToast()
{
    closeDialog(m_secondDialogId);
    QPointer<HomeViewModel> self(this);
    m_termsDialogId = ToastLayer::instance().showPopup(
        {RouteArguments::page("features/home/widgets/TermsDialog.qml"),
         {{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(this)}}},
        dialogOptions(), [self] {
            if (self)
                self->m_termsDialogId = 0;
        });
}

void HomeViewModel::showSecondTCDialog()
{
    closeDialog(m_termsDialogId);
    QPointer<HomeViewModel> self(this);
    m_secondDialogId = ToastLayer::instance().showPopup(
        {RouteArguments::page("features/home/widgets/SecondTermsDialog.qml"),
         {{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(this)}}},
        dialogOptions(), [self] {
            if (self)
                self->m_secondDialogId = 0;
        });
}

void HomeViewModel::closeDialog(int &id)
{
    const int open = id;
    id = 0;
    if (open)
        ToastLayer::instance().closePopup(open);
}

void HomeViewModel::agreeTerms()
{
    closeDialog(m_termsDialogId);
    runDetached(setTCAgreed(), this);
}

void HomeViewModel::disagreeTerms()
{
    closeDialog(m_termsDialogId);
    showSecondTCDialog();
}

void HomeViewModel::confirmSecondDialog()
{
    closeDialog(m_secondDialogId);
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
        NavigatorUtils::push(QStringLiteral("/account"));
}

void HomeViewModel::tapWordbooks()
{
    if (!hasUser())
        return;
    NavigatorUtils::push(QStringLiteral("/user/wordbooks"));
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
    QTimer::singleShot(0, this, [] { NavigatorUtils::fadeIn(); });
}

void HomeViewModel::tapHistoryRow(int row)
{
    if (row < 0 || row >= m_history->rows().size())
        return;
    NavigatorUtils::push(QStringLiteral("/word"),
                         QVariantMap{{QStringLiteral("word"), QVariant::fromValue(m_history->rows().at(row))},
                                     {QStringLiteral("from"), QStringLiteral("HISTORY")}});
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
    FrameScheduler::instance().afterNextFrame([self, offset] {
        if (self)
            self->scrollToOffset(offset);
    });
    // Cuts that animation short, so the page is at the top again under the search page.
    runDetached(jumpToTopAfter(m_delay(kSearchModeJumpDelay), self), this);
}
