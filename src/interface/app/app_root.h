#pragma once
// The one composition root: makes the login service, the two repositories, the navigator and the
// frame's state, and hands each the others it needs at construction. The process-wide accessors
// (UserRepository::instance(), WordRepository::instance(), Navigator::instance(),
// MyAppState::instance(), the QML singletons) all reach these objects through it, so none of them
// exists unwired.
#include <memory>

class Feedback;
class MyAppState;
class Navigator;
class OVAuth;
class StatusBar;
class UserRepository;
class WordRepository;

class AppRoot
{
public:
    // Made on first use; start-up makes it before the first window.
    static AppRoot &instance();

    OVAuth &auth() { return *m_auth; }
    // The toast layer as the lower layers see it.
    Feedback &feedback() { return *m_feedback; }
    UserRepository &users() { return *m_users; }
    WordRepository &words() { return *m_words; }
    MyAppState &app() { return *m_app; }
    // Over the frame's route table, with the web-view sheet and the toast layer's popups above
    // the pages.
    Navigator &navigator() { return *m_navigator; }

private:
    // Never destroyed: pages, QML and pending replies hold its parts until the process ends.
    AppRoot();
    // Every app-wide holder of one user's data follows a change of the signed-in user: what
    // belonged to the previous user is dropped, the new user's is loaded. (The pages that show a
    // user's data follow these holders or the user repository themselves.)
    void followUser();

    std::unique_ptr<StatusBar> m_statusBar;
    std::unique_ptr<Feedback> m_feedback;
    std::unique_ptr<OVAuth> m_auth;
    UserRepository *m_users = nullptr;
    WordRepository *m_words = nullptr;
    MyAppState *m_app = nullptr;
    Navigator *m_navigator = nullptr;
};
