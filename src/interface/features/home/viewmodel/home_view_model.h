#pragma once

#include "home_lookup_history_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

class UserRepository;
class WordRepository;
class WordbooksCubit;

// The home page: consent to the terms once per start until given, the sign-in retries, the
// lookup history, where its buttons lead and how its scroll view springs back.
class HomeViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)
    Q_PROPERTY(bool termsChecked READ termsChecked CONSTANT)
    // The consent dialog the page shows.
    Q_PROPERTY(ConsentDialog consentDialog READ consentDialog NOTIFY consentDialogChanged)
    Q_PROPERTY(HomeLookupHistoryModel *history READ history CONSTANT)

public:
    enum ConsentDialog { NoConsentDialog, TermsConsentDialog, SecondTermsConsentDialog };
    Q_ENUM(ConsentDialog)

    // Waits the given time; tests replace it to see the waits without spending them.
    using Delay = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;

    static inline const QString kTermsAcceptedKey = QStringLiteral("202104TCAccepted");
    static constexpr int kHistoryRows = 4;
    static constexpr int kScrollDurationMs = 300;
    static constexpr std::chrono::milliseconds kSearchModeJumpDelay{100};

    // Starts asking for consent (or signing in) at once.
    explicit HomeViewModel(QObject *parent = nullptr);
    // `wordbooks` is the application-wide list holder; without one nothing loads wordbooks.
    HomeViewModel(UserRepository &users, WordRepository &words, Delay delay,
                  WordbooksCubit *wordbooks = nullptr, QObject *parent = nullptr);
    ~HomeViewModel() override;

    bool hasUser() const;
    bool termsChecked() const { return m_termsChecked; }
    HomeLookupHistoryModel *history() const { return m_history; }
    ConsentDialog consentDialog() const { return m_consentDialog; }

    QCoro::Task<void> showTCIfNeeded();
    QCoro::Task<void> setTCAgreed();

    // User actions.
    Q_INVOKABLE void tapAccount();
    Q_INVOKABLE void tapWordbooks();
    // pageHeight: the page's whole height, the safe area included.
    Q_INVOKABLE void tapSearchBar(qreal pageHeight);
    Q_INVOKABLE void tapHistoryRow(int row);
    Q_INVOKABLE void agreeTerms();
    Q_INVOKABLE void disagreeTerms();
    Q_INVOKABLE void confirmSecondDialog();
    // The page reports that something else closed the dialog it showed (another dialog took
    // its place).
    Q_INVOKABLE void consentDialogClosed(ConsentDialog dialog);
    Q_INVOKABLE void openContract();
    Q_INVOKABLE void openPrivacy();

    // Scroll behaviour; the page animates what scrollRequested asks for.
    // Every scroll notification; scrollEnded for the end of a scroll. Returns false: the
    // notification travels on.
    Q_INVOKABLE bool hideOrShowResultList(bool scrollEnded);
    Q_INVOKABLE void scrollToOffset(qreal offset);
    Q_INVOKABLE void animateToSearchMode(qreal offset);

Q_SIGNALS:
    void userChanged();
    void consentDialogChanged();
    // Scroll to offset over durationMs (0: jump).
    void scrollRequested(qreal offset, int durationMs);

private:
    void refresh();
    void login();
    // Signs in until a record exists, waiting 2·n seconds before the n-th attempt from `first` on.
    QCoro::Task<void> retryLogin(int first);
    void showTCToast();
    void showSecondTCDialog();
    void setConsentDialog(ConsentDialog dialog);
    // Asks the app-wide holder for the list of wordbooks.
    void loadWordbooks();

    QPointer<UserRepository> m_users;
    QPointer<WordRepository> m_words;
    QPointer<WordbooksCubit> m_wordbooks;
    Delay m_delay;
    HomeLookupHistoryModel *m_history;
    bool m_termsChecked = false;
    // The sign-in loop has been started (consent given) / runs now.
    bool m_loginStarted = false;
    bool m_retrying = false;
    ConsentDialog m_consentDialog = NoConsentDialog;
};
