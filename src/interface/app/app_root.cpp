/*
 * Builds the app's long-lived objects once, in dependency order, and wires them together: toast
 * feedback, the auth, the user and word repositories, the app state and the navigator. The
 * instance() functions of the repositories, the app state and the navigator all resolve through
 * AppRoot::instance(), so the first such call builds everything. Lambdas capture this so that they
 * can reach parts made later in the constructor.
 */
#include "app/app_root.h"

#include "app/my_app.h"
#include "app/routes.h"
#include "common/overlay/toast_layer.h"
#include "features/user/wordbooks/bloc/app_wordbooks.h"
#include "features/webview/web_view_sheet_model.h"
#include "platform/status_bar.h"
#include "repositories/user_repository.h"
#include "repositories/word_repository.h"
#include "routers/navigator.h"
#include "services/auth/ov_auth.h"
#include "services/feedback.h"
#include "services/network/ov_core.h"
#include "util/run_detached.h"

namespace {

class ToastFeedback : public Feedback
{
public:
    // Every message the core sends is shown as a text toast for the given duration.
    void showMessage(const QString &text, int durationMs) override
    {
        ToastLayer::instance().showText(text, durationMs);
    }
    void closeAllLoading() override { ToastLayer::instance().closeAllLoading(); }
};

} // namespace

AppRoot &AppRoot::instance()
{
    // Allocated once and never deleted, so no destructor of these parts runs at exit.
    static AppRoot *root = new AppRoot;
    return *root;
}

AppRoot::AppRoot()
{
    // Each link below refers to a part made after it; none runs before the constructor returns.
    OVCore &core = OVCore::instance();
    m_feedback = std::make_unique<ToastFeedback>();
    // The core keeps only a raw pointer; the unique_ptr in AppRoot keeps the feedback alive.
    core.setFeedback(m_feedback.get());
    // The lambda reads m_users, which is only assigned below, so it must not run during
    // construction.
    m_auth = std::make_unique<OVAuth>([this] { return m_users->heldUserRecord(); });
    core.setAuthInstance(m_auth.get());
    // The settings callback reloads the word cache from the user's settings object through
    // m_words, which is assigned next.
    m_users = new UserRepository(
        *m_auth, *m_feedback, [this](const boost::json::object &settings) { m_words->loadFromCache(boost::json::value(settings)); },
        nullptr);
    m_words = new WordRepository(
        [this](const std::optional<QString> &wordId, const QString &from) {
            // Not awaited: the record arrives with the user repository's notification.
            runDetached(m_users->recordWordLookup(wordId, from), m_users);
        },
        *m_feedback, nullptr);
    m_statusBar = std::make_unique<SystemStatusBar>();
    m_app = new MyAppState(*m_statusBar, nullptr);
    // The web-view sheet is drawn above the overlay's popups, so it takes the back navigation first.
    m_navigator = new Navigator(Routes::router(), Routes::homePage(),
                                {[] { return WebViewSheetModel::instance().handleBack(); },
                                 [] { return ToastLayer::instance().handleBack(); }},
                                nullptr);
    // Connects only after m_app and m_users both exist.
    followUser();
}

void AppRoot::followUser()
{
    WordbooksCubit *wordbooks = m_app->wordbooksCubit();
    // Whenever the user id changes, the wordbooks switch according to whether a user is signed in.
    // The wordbooks object is the context, so the connection ends when it is destroyed.
    QObject::connect(m_users, &UserRepository::userIdChanged, wordbooks,
                     [this, wordbooks] { wordbooks->switchUser(m_users->me().has_value()); });
}

// Defined here so that the first use of any of these singletons builds the whole root.
UserRepository &UserRepository::instance()
{
    return AppRoot::instance().users();
}

WordRepository &WordRepository::instance()
{
    return AppRoot::instance().words();
}

MyAppState &MyAppState::instance()
{
    return AppRoot::instance().app();
}

Navigator &Navigator::instance()
{
    return AppRoot::instance().navigator();
}

WordbooksCubit *AppWordbooks::wordbooksCubit()
{
    // Reaches the cubit through the app state held by the root.
    return AppRoot::instance().app().wordbooksCubit();
}
