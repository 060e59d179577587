/*
 * Owns the program's one Router and the list of feature router providers, both as function-local
 * statics made on first call. initRoutes installs the not-found handler and defines the frame's
 * own paths (home, web view, wordbook pages, about and the email pages). It then lets each feature
 * provider add its routes in list order. The providers stay alive afterwards, so
 * featureRouterNames can report that order. Pages are given as QML paths resolved through
 * RouteArguments::page.
 */
#include "routes.h"

#include "features/search/search_router.h"
#include "features/translate/translated_page_router.h"
#include "features/user/account/account_router.h"
#include "features/user/contact/contact_page_router.h"
#include "features/user/contact/contact_routes.h"
#include "features/user/forgot_pass/forgot_pass_router.h"
#include "features/user/me_menu/me_menu_router.h"
#include "features/user/me_menu/me_menu_routes.h"
#include "features/user/signin/signin_router.h"
#include "features/user/wordbooks/wordbooks_router.h"
#include "features/user/wordbooks/wordbooks_routes.h"
#include "features/word/word_router.h"
#include "routers/route_arguments.h"

#include <QDebug>

#include <stdexcept>

Router &Routes::router()
{
    // Made on first call and shared by initRoutes and every later caller for the rest of the
    // process.
    static Router router;
    return router;
}

std::vector<std::unique_ptr<IRouterProvider>> &Routes::listRouter()
{
    // Kept after initRoutes so the providers outlive the start-up call and can still be named.
    static std::vector<std::unique_ptr<IRouterProvider>> list;
    return list;
}

QUrl Routes::homePage()
{
    return RouteArguments::page("features/home/page/HomePage.qml");
}

QUrl Routes::notFoundPage()
{
    return RouteArguments::page("routers/NotFoundPage.qml");
}

namespace {
PageRoute webViewPage(const RouteContext &context)
{
    // The first value of the "title" query parameter; a missing parameter gives an empty title.
    const QString title = context.params.value(QStringLiteral("title")).value(0);
    // A missing "url" gives an empty URL, which has no scheme and so is refused below.
    const QUrl url(context.params.value(QStringLiteral("url")).value(0));
    // Only web pages: a query must not open local files or other schemes in the web view.
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http"))
        throw RouteArgumentError{context.path, QStringLiteral("\"url\" must be a web address")};
    // The title and the checked URL reach the page as its initial properties.
    return {RouteArguments::page("features/webview/WebviewPage.qml"),
            {{QStringLiteral("title"), title}, {QStringLiteral("url"), url}},
            {}};
}

PageRoute exportWordbookPage(const RouteContext &context)
{
    // The wordbook taken from the route context is handed to the page as a QVariant property;
    // exportWordbookPage and wordbookPage differ only in the QML file.
    const Wordbook wordbook = RouteArguments::requireWordbook(context);
    return {RouteArguments::page("features/user/wordbooks/export/ExportWordbookPage.qml"),
            {{QStringLiteral("wordbook"), QVariant::fromValue(wordbook)}},
            {}};
}

PageRoute wordbookPage(const RouteContext &context)
{
    const Wordbook wordbook = RouteArguments::requireWordbook(context);
    return {RouteArguments::page("features/user/wordbooks/page/WordbookPage.qml"),
            {{QStringLiteral("wordbook"), QVariant::fromValue(wordbook)}},
            {}};
}
} // namespace

void Routes::initRoutes()
{
    Router &r = router();
    // Any path without a definition logs a message and shows the not-found page instead of
    // failing.
    r.setNotFoundHandler([](const RouteContext &) {
        qDebug().noquote() << QStringLiteral("未找到目标页");
        return PageRoute{notFoundPage(), {}, {}};
    });
    r.define(QStringLiteral("/home"), [](const RouteContext &) {
        return PageRoute{homePage(), {}, {}};
    });
    r.define(QStringLiteral("/webView"), webViewPage);

    auto &list = listRouter();
    // Cleared so the list holds only the providers made by this call.
    list.clear();
    r.define(ExportWordbookRoute::kPath, exportWordbookPage);
    r.define(WordbookPageRoute::kPath, wordbookPage);
    r.define(AboutPageRoute::kPath, [](const RouteContext &) {
        return PageRoute{RouteArguments::page("features/user/contact/about/AboutPage.qml"), {}, {}};
    });

    // Push order is the order in which initRouter runs below and the order featureRouterNames
    // reports.
    list.push_back(std::make_unique<WordRouter>());
    list.push_back(std::make_unique<AccountRouter>());
    list.push_back(std::make_unique<SigninRouter>());
    list.push_back(std::make_unique<SearchRouter>());
    list.push_back(std::make_unique<MeMenuRouter>());

    r.define(LinkEmailRoute::kPath, [](const RouteContext &) {
        return PageRoute{
            RouteArguments::page("features/user/me_menu/link_email/LinkEmailPage.qml"), {}, {}};
    });
    r.define(UpdateEmailRoute::kPath, [](const RouteContext &) {
        return PageRoute{
            RouteArguments::page("features/user/me_menu/update_email/UpdateEmailPage.qml"), {}, {}};
    });

    list.push_back(std::make_unique<ForgotPassRouter>());
    list.push_back(std::make_unique<TranslatedPageRouter>());
    list.push_back(std::make_unique<ContactPageRouter>());
    list.push_back(std::make_unique<WordbooksRouter>());

    // The count is fixed before the loop, so a provider added during it would never get
    // initRouter. Any change in size therefore stops start-up with logic_error.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        list[i]->initRouter(r);
        if (list.size() != count)
            throw std::logic_error("feature router list changed while its routes were defined");
    }
}

QStringList Routes::featureRouterNames()
{
    QStringList names;
    // Each provider's name() is read as Latin-1 text.
    for (const auto &provider : listRouter())
        names.append(QString::fromLatin1(provider->name()));
    return names;
}
