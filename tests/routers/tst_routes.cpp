/*
 * Checks the application's route table and its navigator with Qt Test. Routes::initRoutes fills
 * one Router that the frame's Navigator singleton reads. The slots check the table's paths and
 * their order, the not-found page for unmatched paths, each route's argument checks, and the page
 * each typed opener pushes. Other slots build their own Navigator over that router, or over a
 * private one, to check push, fadeIn, goBack and the back handlers given at construction, which
 * handleBack asks topmost first before it pops. Slots that use Navigator::instance() return it to
 * its first page with popToFirstPage, because the singleton's stack outlives each slot.
 */
#include "app/routes.h"
#include "common/overlay/toast_layer.h"
#include "features/search/search_route.h"
#include "features/translate/translated_page_route.h"
#include "features/user/account/account_route.h"
#include "features/user/contact/contact_routes.h"
#include "features/user/forgot_pass/forgot_pass_route.h"
#include "features/user/me_menu/me_menu_routes.h"
#include "features/user/signin/signin_route.h"
#include "features/user/wordbooks/wordbooks_routes.h"
#include "features/webview/web_view_sheet_model.h"
#include "features/word/word_page_route.h"
#include "features/word_forms/word_forms_route.h"
#include "models/word.h"
#include "models/wordbook.h"
#include "routers/navigator.h"
#include "support/doubles/page_stack_reset.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Opener = std::function<void()>;
// Registers std::function<void()> with the meta-type system, so QTest::addColumn<Opener> and
// QFETCH can carry an opener through the data table of openersPushTheirRoute.
Q_DECLARE_METATYPE(Opener)

namespace {
// Builds a wordbook by reading JSON, with a null name and an empty word map. argumentsAreChecked
// shows that the routes accept this one but refuse a default-built Wordbook(). Each call makes a
// fresh value.
Wordbook aWordbook()
{
    return Wordbook::fromJson(boost::json::object{{"_id", "wb1"}, {"name", nullptr}, {"createdAt", "2021-01-01"},
                                                  {"updatedAt", "2021-01-01"}, {"wordMap", boost::json::object{}}});
}

// Shared by the opener cases, so the expected map holds the very pointers the openers push. After
// withHeadwords, kWord's headword "gehen" is what the word and word-forms cases expect.
const WordPtr kWord = std::make_shared<Word>(QStringLiteral("gehen"));
const WordPosPtr kWordPos = std::make_shared<const WordPos>();

// One row of openersPushTheirRoute: the opener to run, the single path it must leave on the stack,
// the arguments expected on that entry and the transition it must record.
struct OpenerCase
{
    const char *name;
    Opener open;
    QString path;
    // An entry in a map stands as its headword: an opener given only a headword makes its own.
    QVariant arguments;
    // Only the "search faded in" case overrides this default.
    Navigator::Transition transition = Navigator::SlideFromRight;
};

// Every page the application opens, by its typed opener.
const std::vector<OpenerCase> &openerCases()
{
    // Built once, on the first call. The data slot and everyRouteHasAnOpener read the same list,
    // so a new page needs one entry here to pass both.
    static const std::vector<OpenerCase> cases = {
        {"account", AccountRoute::open, "/account", {}},
        {"sign-in", SigninRoute::open, "/signin", {}},
        {"me menu", MeMenuRoute::open, "/me_menu", {}},
        {"link e-mail", LinkEmailRoute::open, "/user/me_menu/link_email", {}},
        {"update e-mail", UpdateEmailRoute::open, "/user/me_menu/update_email", {}},
        {"contact", ContactPageRoute::open, "/user/contact", {}},
        {"about", AboutPageRoute::open, "/user/about", {}},
        {"forgot password", [] { ForgotPassRoute::open("Anna@Example.de"); }, "/forgot_pass",
         QStringLiteral("Anna@Example.de")},
        {"translation", [] { TranslatedPageRoute::open("Guten Tag"); }, "/translated", QStringLiteral("Guten Tag")},
        {"search", SearchRoute::open, "/search", {}},
        {"search faded in", SearchRoute::fadeIn, "/search", {}, Navigator::Fade},
        {"wordbooks", WordbooksRoute::open, "/user/wordbooks", {}},
        {"wordbook", [] { WordbookPageRoute::open(aWordbook()); }, "/user/wordbooks/wordbook",
         QVariant::fromValue(aWordbook())},
        {"export", [] { ExportWordbookRoute::open(aWordbook()); }, "/user/wordbook/export",
         QVariant::fromValue(aWordbook())},
        {"word", [] { WordPageRoute::open(kWord, WordPageRoute::kFromHistory); }, "/word",
         QVariantMap{{"word", "gehen"}, {"from", "HISTORY"}}},
        {"word by headword", [] { WordPageRoute::openHeadword("laufen", WordPageRoute::kFromRelated); }, "/word",
         QVariantMap{{"word", "laufen"}, {"from", "WORDPAGE-RELATED"}}},
        {"word forms", [] { WordFormsRoute::open(kWord, kWordPos, "gehen__Verb"); }, "/word/forms",
         QVariantMap{{"word", "gehen"}, {"wordPos", QVariant::fromValue(kWordPos)}, {"lex", "gehen__Verb"}}},
    };
    return cases;
}

// Turns a WordPtr under "word" into its headword, so an opener that builds its own Word still
// equals the expected map. Example: {word: Word("laufen"), from: "WORDPAGE-RELATED"} becomes
// {word: "laufen", from: "WORDPAGE-RELATED"}. A value that is not a QVariantMap is returned as
// given.
QVariant withHeadwords(QVariant arguments)
{
    if (arguments.metaType() != QMetaType::fromType<QVariantMap>())
        return arguments;
    QVariantMap map = arguments.toMap();
    // value<WordPtr>() gives a null pointer when the entry is missing or of another type, so such
    // maps come back with "word" as it was.
    if (const WordPtr word = map.value("word").value<WordPtr>())
        map["word"] = word->w();
    return map;
}
} // namespace

class TestRoutes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fills the route table once, before any slot. Later slots and Navigator::instance() both read
    // that table.
    void initTestCase() { Routes::initRoutes(); }

    // QCOMPARE on the lists is order-sensitive. "/home" and "/webView" must come first, and
    // "/word/forms" must come before "/word", as the routers define them.
    void tableKeepsDefinitionOrder()
    {
        const QStringList expected = {
            "/home", "/webView", "/user/wordbook/export", "/user/wordbooks/wordbook",
            "/user/about", "/user/me_menu/link_email", "/user/me_menu/update_email",
            "/word/forms", "/word", "/account", "/signin", "/search", "/me_menu", "/forgot_pass",
            "/translated", "/user/contact", "/user/wordbooks"};
        QCOMPARE(Routes::router().definedPaths(), expected);
        QCOMPARE(Routes::featureRouterNames(),
                 QStringList({"WordRouter", "AccountRouter", "SigninRouter", "SearchRouter",
                              "MeMenuRouter", "ForgotPassRouter", "TranslatedPageRouter",
                              "ContactPageRouter", "WordbooksRouter"}));
    }

    void rebuildingKeepsNineRouters()
    {
        // A second initRoutes rebuilds the table rather than appending to it. Afterwards there are
        // still 9 feature routers and 17 paths, not 18 and 34.
        Routes::initRoutes();
        QCOMPARE(Routes::featureRouterNames().size(), 9);
        QCOMPARE(Routes::router().definedPaths().size(), 17);
    }

    // Each row is a path close to a real one. Matching is whole-path and case-sensitive, so a
    // prefix (/user), a longer path (/search/more) and /Search all get the not-found page.
    void unknownPathShowsNotFoundPage_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("unknown") << "/nowhere";
        QTest::newRow("prefix of a route") << "/user";
        QTest::newRow("longer than a route") << "/search/more";
        QTest::newRow("case differs") << "/Search";
    }
    void unknownPathShowsNotFoundPage()
    {
        QFETCH(QString, location);
        // Expected once per unmatched path; QTest fails a slot when an ignored message never
        // arrives.
        QTest::ignoreMessage(QtDebugMsg, "未找到目标页");
        const PageRoute page = Routes::router().generate(location);
        // The not-found page carries no properties, whatever path was asked for.
        QCOMPARE(page.component, Routes::notFoundPage());
        QVERIFY(page.properties.isEmpty());
    }

    // /user/wordbooks is a route and also the prefix of another. Each must resolve to its own
    // path, and the deeper one is given a wordbook because it refuses to build without one.
    void nestedPathsAreDistinct()
    {
        const PageRoute list = Routes::router().generate("/user/wordbooks");
        QCOMPARE(list.path, QStringLiteral("/user/wordbooks"));
        const PageRoute book = Routes::router().generate("/user/wordbooks/wordbook", QVariant::fromValue(aWordbook()));
        QCOMPARE(book.path, QStringLiteral("/user/wordbooks/wordbook"));
        QVERIFY(book.component != Routes::notFoundPage());
    }

    // Per route that takes arguments, the rows give accepted shapes and the ways an argument can
    // be wrong: a wrong type, a missing key, a null pointer or two swapped keys. /forgot_pass
    // takes text or nothing, /translated takes text only, and /word needs a non-null WordPtr under
    // "word" plus, if present, a text "from".
    void argumentsAreChecked_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<bool>("accepted");
        const QVariant word = QVariant::fromValue(std::make_shared<Word>(QStringLiteral("gehen")));
        const QVariant text = QVariant::fromValue(QStringLiteral("gehen"));
        const QVariantMap forms{{"word", word},
                                {"wordPos", QVariant::fromValue(std::make_shared<const WordPos>())},
                                {"lex", "gehen__Verb"}};
        QTest::newRow("forgot_pass text") << "/forgot_pass" << QVariant(QStringLiteral("a@b.de")) << true;
        QTest::newRow("forgot_pass nothing") << "/forgot_pass" << QVariant() << true;
        QTest::newRow("forgot_pass number") << "/forgot_pass" << QVariant(3) << false;
        QTest::newRow("translated text") << "/translated" << QVariant(QStringLiteral("Hallo")) << true;
        QTest::newRow("translated map") << "/translated" << QVariant(QVariantMap{}) << false;
        QTest::newRow("word with origin")
            << "/word" << QVariant(QVariantMap{{"word", word}, {"from", "SEARCH"}}) << true;
        QTest::newRow("word without origin") << "/word" << QVariant(QVariantMap{{"word", word}}) << true;
        QTest::newRow("word origin not text")
            << "/word" << QVariant(QVariantMap{{"word", word}, {"from", 1}}) << false;
        QTest::newRow("word missing") << "/word" << QVariant(QVariantMap{{"from", "SEARCH"}}) << false;
        QTest::newRow("word not a map") << "/word" << word << false;
        QTest::newRow("word is a text") << "/word" << QVariant(QVariantMap{{"word", text}}) << false;
        QTest::newRow("word is null")
            << "/word" << QVariant(QVariantMap{{"word", QVariant::fromValue(WordPtr())}}) << false;
        QTest::newRow("forms") << "/word/forms" << QVariant(forms) << true;
        QTest::newRow("forms without map") << "/word/forms" << QVariant() << false;
        // For each of the three forms keys, one row drops the key and one puts a wrong type under
        // it: the int 3 under "lex", and the text "gehen" under "word" or "wordPos".
        for (const char *key : {"word", "wordPos", "lex"}) {
            QVariantMap missing = forms;
            missing.remove(key);
            QTest::addRow("forms without %s", key) << "/word/forms" << QVariant(missing) << false;
            QVariantMap wrong = forms;
            wrong.insert(key, QString::fromLatin1(key) == u"lex" ? QVariant(3) : QVariant(QStringLiteral("gehen")));
            QTest::addRow("forms %s of another type", key) << "/word/forms" << QVariant(wrong) << false;
        }
        // Both values are present, but each sits under the other's key, so only a check of each
        // value's type can refuse the map.
        QVariantMap swapped = forms;
        swapped.insert("word", forms.value("wordPos"));
        swapped.insert("wordPos", forms.value("word"));
        QTest::newRow("forms word and part of speech swapped") << "/word/forms" << QVariant(swapped) << false;
        QVariantMap nullWord = forms;
        nullWord.insert("word", QVariant::fromValue(WordPtr()));
        QTest::newRow("forms null word") << "/word/forms" << QVariant(nullWord) << false;
        QTest::newRow("wordbook missing") << "/user/wordbooks/wordbook" << QVariant() << false;
        QTest::newRow("export missing") << "/user/wordbook/export" << QVariant() << false;
        QTest::newRow("wordbook") << "/user/wordbooks/wordbook" << QVariant::fromValue(aWordbook()) << true;
        QTest::newRow("wordbook a text") << "/user/wordbooks/wordbook" << QVariant(QStringLiteral("wb")) << false;
        // A default-built Wordbook that was never read from JSON is refused, even though its type
        // is right.
        QTest::newRow("wordbook never read") << "/user/wordbooks/wordbook" << QVariant::fromValue(Wordbook()) << false;
        QTest::newRow("export a wordbook") << "/user/wordbook/export" << QVariant::fromValue(aWordbook()) << true;
        QTest::newRow("export a map") << "/user/wordbook/export" << QVariant(QVariantMap{}) << false;
    }
    void argumentsAreChecked()
    {
        QFETCH(QString, path);
        QFETCH(QVariant, arguments);
        QFETCH(bool, accepted);
        // A refused argument logs a critical message beginning "route ", then the not-found debug
        // message. Both are expected only for refused rows, so an accepted row that logs either
        // one fails.
        if (!accepted) {
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^route "));
            QTest::ignoreMessage(QtDebugMsg, "未找到目标页");
        }
        const PageRoute page = Routes::router().generate(path, arguments);
        // Acceptance is read from the component alone: any page other than the not-found page
        // counts as built.
        QCOMPARE(page.component != Routes::notFoundPage(), accepted);
    }

    // The forms page must receive the same pointers it was given, compared by QCOMPARE on the
    // shared pointers, and the lex text unchanged.
    void formsPageTakesItsArguments()
    {
        const WordPtr word = std::make_shared<Word>(QStringLiteral("gehen"));
        const WordPosPtr wordPos = std::make_shared<const WordPos>();
        const PageRoute page = Routes::router().generate(
            "/word/forms", QVariantMap{{"word", QVariant::fromValue(word)},
                                       {"wordPos", QVariant::fromValue(wordPos)},
                                       {"lex", "gehen__Verb"}});
        QVERIFY(page.component.toString().endsWith(u"/WordFormsPage.qml"));
        QCOMPARE(page.properties.value("word").value<WordPtr>(), word);
        QCOMPARE(page.properties.value("wordPos").value<WordPosPtr>(), wordPos);
        QCOMPARE(page.properties.value("lex").toString(), u"gehen__Verb");
    }

    // Values are read from the query. On a repeated key the first one wins, so title is "Terms",
    // not "Other", and the url is percent-decoded before use.
    void webViewTakesFirstQueryValues()
    {
        const PageRoute page = Routes::router().generate(
            "/webView?title=Terms&url=https%3A%2F%2Fexample.org%2Fa&title=Other");
        QCOMPARE(page.properties.value("title").toString(), QStringLiteral("Terms"));
        QCOMPARE(page.properties.value("url").toUrl(), QUrl("https://example.org/a"));

        // A url with the file scheme is refused like a bad argument and yields the not-found page.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^route "));
        QTest::ignoreMessage(QtDebugMsg, "未找到目标页");
        QCOMPARE(Routes::router().generate("/webView?url=file%3A%2F%2F%2Fetc%2Fpasswd").component,
                 Routes::notFoundPage());
    }

    // The navigator knows no page of its own: it builds what the router it is handed builds.
    void navigatorBuildsFromTheRouterItIsHanded()
    {
        // A private Router with one route whose page echoes its arguments under "given". The
        // navigator pushes whatever this router builds, not pages from the app table.
        Router router;
        router.define("/a", [](const RouteContext &context) {
            return PageRoute{QUrl("qrc:/a.qml"), {{"given", context.arguments}}, {}};
        });
        // The third argument is the list of back handlers, empty here.
        Navigator nav(router, QUrl("qrc:/first.qml"), {});
        QSignalSpy pushed(&nav, &Navigator::pushed);
        QCOMPARE(nav.firstPage(), QUrl("qrc:/first.qml"));
        nav.push("/a", 7);
        QCOMPARE(pushed.size(), 1);
        // The pushed signal carries the component URL first and the properties map second; 7 comes
        // back under "given".
        QCOMPARE(pushed[0][0].toUrl(), QUrl("qrc:/a.qml"));
        QCOMPARE(pushed[0][1].toMap().value("given").toInt(), 7);
        // fadeIn without arguments pushes a second entry for the same path. The stack therefore
        // allows a path twice, and the top entry records Fade.
        nav.fadeIn("/a");
        QCOMPARE(nav.paths(), QStringList({"/a", "/a"}));
        QCOMPARE(nav.stack().back().transition, Navigator::Fade);
    }

    // The singleton is shared by all slots, so it is returned to its first page before and after.
    // That first page is Routes::homePage(), which never appears in stack() or paths().
    void theFramesNavigatorStartsAtHomeOverTheTable()
    {
        QCOMPARE(Navigator::instance().firstPage(), Routes::homePage());
        popToFirstPage();
        Navigator::instance().push("/user/wordbooks");
        QVERIFY(Navigator::instance().stack().back().page.component.toString().endsWith(u"/WordbooksPage.qml"));
        popToFirstPage();
    }

    // One row per OpenerCase, named by the case's name.
    void openersPushTheirRoute_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<Navigator::Transition>("transition");
        for (const OpenerCase &c : openerCases())
            QTest::newRow(c.name) << c.open << c.path << c.arguments << c.transition;
    }
    void openersPushTheirRoute()
    {
        QFETCH(Opener, open);
        QFETCH(QString, path);
        QFETCH(QVariant, arguments);
        QFETCH(Navigator::Transition, transition);
        Navigator &nav = Navigator::instance();
        // Starting from the first page lets the check below demand exactly one path on the stack.
        popToFirstPage();
        open();
        QCOMPARE(nav.paths(), QStringList{path});
        const Navigator::Entry &top = nav.stack().back();
        // Compared after withHeadwords, so a Word the opener made itself matches by its headword.
        QCOMPARE(withHeadwords(top.arguments), arguments);
        QCOMPARE(top.transition, transition);
        // An opener can push a path the table lacks or arguments it refuses; either one gives the
        // not-found page.
        QVERIFY2(top.page.component != Routes::notFoundPage(), "the table has no such route, or refused its arguments");
        popToFirstPage();
    }

    // Each route has its opener, but the two no screen navigates to.
    void everyRouteHasAnOpener()
    {
        // The cases list 17 paths, with /search and /word each appearing twice. Adding /home and
        // /webView and removing duplicates leaves 17, which must equal the table's 17 once both
        // lists are sorted.
        QStringList opened;
        for (const OpenerCase &c : openerCases())
            opened << c.path;
        opened << "/home" << "/webView";
        opened.removeDuplicates();
        QStringList defined = Routes::router().definedPaths();
        // Sorting makes this a check of the set of paths; their order is checked in
        // tableKeepsDefinitionOrder.
        opened.sort();
        defined.sort();
        QCOMPARE(opened, defined);
    }

    void pushSlidesAndFadeInFades()
    {
        // stack() holds only the pushed entries, so index 0 below is the first push, not the home
        // page.
        Navigator nav(Routes::router(), Routes::homePage(), {});
        QSignalSpy pushed(&nav, &Navigator::pushed);
        QSignalSpy changed(&nav, &Navigator::pageChanged);

        nav.push("/user/wordbooks");
        nav.fadeIn("/search");
        QCOMPARE(nav.paths(), QStringList({"/user/wordbooks", "/search"}));
        QCOMPARE(nav.stack()[0].transition, Navigator::SlideFromRight);
        QCOMPARE(nav.stack()[1].transition, Navigator::Fade);
        // A fade entry records a duration of 50 ms.
        QCOMPARE(nav.stack()[1].durationMs, 50);
        QVERIFY(nav.stack()[1].arguments.isNull());
        QCOMPARE(pushed.size(), 2);
        // The pushed signal's third value is the transition, as an int.
        QCOMPARE(pushed[1][2].toInt(), int(Navigator::Fade));
        // pageChanged fires once per push.
        QCOMPARE(changed.size(), 2);

        // The transition belongs to the call, not the path: pushing /search again slides in.
        nav.push("/search");
        QCOMPARE(nav.stack().back().transition, Navigator::SlideFromRight);
    }

    void goBackPopsButNeverTheFirstPage()
    {
        Navigator nav(Routes::router(), Routes::homePage(), {});
        QSignalSpy popped(&nav, &Navigator::popped);
        nav.push("/search");
        // depth() counts the first page as well as the pushed entries, so it is 2 after one push.
        QCOMPARE(nav.depth(), 2);
        nav.goBack();
        QCOMPARE(nav.depth(), 1);
        // A goBack at depth 1 does nothing and emits no popped, so the spy stays at 1.
        nav.goBack();
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(popped.size(), 1);
    }

    void pushKeepsTheArguments()
    {
        Navigator nav(Routes::router(), Routes::homePage(), {});
        nav.push("/translated", QStringLiteral("Guten Tag"));
        // The entry keeps the raw argument given to push, and currentPath is the top entry's path.
        QCOMPARE(nav.stack().back().arguments.toString(), QStringLiteral("Guten Tag"));
        QCOMPARE(nav.currentPath(), QStringLiteral("/translated"));
    }

    // What a stack made late starts from: the first page, then every pushed page in order.
    void pagesListThePushedPagesBottomFirst()
    {
        Navigator nav(Routes::router(), Routes::homePage(), {});
        // pages() leaves out the first page, so it is empty at depth 1. Each later element is a
        // map with the component URL and properties of one pushed page.
        QVERIFY(nav.pages().isEmpty());
        nav.push("/translated", QStringLiteral("Guten Tag"));
        nav.fadeIn("/search");
        const QVariantList pages = nav.pages();
        QCOMPARE(pages.size(), 2);
        const QVariantMap first = pages[0].toMap();
        QCOMPARE(first.value("component").toUrl(), nav.stack()[0].page.component);
        QCOMPARE(first.value("properties").toMap(), nav.stack()[0].page.properties);
        // The /translated entry has properties, so they are built from the argument it was pushed
        // with.
        QVERIFY(!first.value("properties").toMap().isEmpty());
        QVERIFY(pages[1].toMap().value("component").toUrl().toString().endsWith(u"/SearchPage.qml"));
        nav.goBack();
        // goBack removes the last element from pages() as well.
        QCOMPARE(nav.pages().size(), 1);
    }

    // Handlers are listed topmost first. handleBack asks them in order until one returns true, and
    // pops the page only when none does. With {false, true} both are asked and the lower one takes
    // the back, so depth stays 2; with {false, false} the page pops to depth 1.
    void backAsksTheLayersAboveTopmostFirst_data()
    {
        QTest::addColumn<QList<bool>>("taken");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("depth");
        QTest::newRow("nothing above: the page pops") << QList<bool>{false, false} << QStringList{"top", "below"} << 1;
        QTest::newRow("the top layer takes it") << QList<bool>{true, true} << QStringList{"top"} << 2;
        QTest::newRow("the layer below takes it") << QList<bool>{false, true} << QStringList{"top", "below"} << 2;
    }
    void backAsksTheLayersAboveTopmostFirst()
    {
        QFETCH(QList<bool>, taken);
        QFETCH(QStringList, asked);
        QFETCH(int, depth);
        QStringList calls;
        // The lambdas capture taken and calls by reference and log each call, so the order in
        // which they were asked can be compared.
        Navigator nav(Routes::router(), Routes::homePage(),
                      {[&] { calls << "top"; return taken[0]; }, [&] { calls << "below"; return taken[1]; }});
        nav.push("/search");
        QSignalSpy popped(&nav, &Navigator::popped);
        nav.handleBack();
        QCOMPARE(calls, asked);
        QCOMPARE(nav.depth(), depth);
        // One popped signal per page removed: depth 1 means one pop, depth 2 means none.
        QCOMPARE(popped.size(), 2 - depth);
    }

    // The application's own order: the web-view sheet, then the topmost popup, then the page.
    void backClosesTheSheetThenThePopupThenThePage()
    {
        // Uses the app's singletons and their fixed back order. The depth of 2 below holds only
        // because earlier slots leave the shared navigator at its first page.
        Navigator &nav = Navigator::instance();
        ToastLayer &overlay = ToastLayer::instance();
        WebViewSheetModel &sheet = WebViewSheetModel::instance();
        nav.push("/search");
        PopupOptions dialog;
        // The popup is shown in the toast layer's dialog group and the sheet is opened after it;
        // the first back must still close the sheet.
        dialog.group = ToastLayer::dialogGroup();
        const int popup = overlay.showPopup({QUrl("qrc:/nothing.qml"), {}}, dialog);
        QVERIFY(sheet.show(QUrl("https://example.org/terms")));

        nav.handleBack();
        QVERIFY(!sheet.isOpen());
        QVERIFY(overlay.isPopupOpen(popup));
        QCOMPARE(nav.depth(), 2);
        nav.handleBack();
        QVERIFY(!overlay.isPopupOpen(popup));
        QCOMPARE(nav.depth(), 2);
        nav.handleBack();
        QCOMPARE(nav.depth(), 1);
        // The fourth back finds nothing to close and no page to pop.
        nav.handleBack();
        QCOMPARE(nav.depth(), 1);
    }

    // Back on the first page keeps the keyboard on its control; going back drops it, as always.
    void backOnTheFirstPageKeepsTheFocus()
    {
        Navigator nav(Routes::router(), Routes::homePage(), {});
        // The window is shown and waited on until it is active before focus is forced, so
        // hasActiveFocus can be checked.
        QQuickWindow window;
        QQuickItem control(window.contentItem());
        window.show();
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        control.forceActiveFocus();
        QVERIFY(control.hasActiveFocus());
        // With no handlers and depth 1, handleBack has nothing to do and leaves focus alone.
        // goBack at the same depth still clears focus, though it pops nothing.
        nav.handleBack();
        QVERIFY(control.hasActiveFocus());
        nav.goBack();
        QVERIFY(!control.hasActiveFocus());
    }
};

// QTEST_MAIN supplies main() and the application object that the window and signal spies need. The
// moc include is required because TestRoutes is declared in this .cpp file.
QTEST_MAIN(TestRoutes)
#include "tst_routes.moc"
