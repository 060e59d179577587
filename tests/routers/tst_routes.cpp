#include "models/wordbook.h"
#include "routers/navigator.h"
#include "routers/routes.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
Wordbook aWordbook()
{
    return Wordbook::fromJson(boost::json::object{{"_id", "wb1"}, {"name", nullptr}, {"createdAt", "2021-01-01"},
                                                  {"updatedAt", "2021-01-01"}, {"wordMap", boost::json::object{}}});
}
} // namespace

class TestRoutes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Routes::initRoutes(); }
    void init() { Navigator::instance().resetForTesting(); }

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
        Routes::initRoutes();
        QCOMPARE(Routes::featureRouterNames().size(), 9);
        QCOMPARE(Routes::router().definedPaths().size(), 17);
    }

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
        QTest::ignoreMessage(QtDebugMsg, "未找到目标页");
        const PageSpec page = Routes::router().generate(location);
        QCOMPARE(page.component, Routes::notFoundPage());
        QVERIFY(page.properties.isEmpty());
    }

    void nestedPathsAreDistinct()
    {
        const PageSpec list = Routes::router().generate("/user/wordbooks");
        QCOMPARE(list.path, QStringLiteral("/user/wordbooks"));
        const PageSpec book = Routes::router().generate("/user/wordbooks/wordbook", QVariant::fromValue(aWordbook()));
        QCOMPARE(book.path, QStringLiteral("/user/wordbooks/wordbook"));
        QVERIFY(book.component != Routes::notFoundPage());
    }

    void argumentsAreChecked_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<bool>("accepted");
        const QVariant word = QVariant::fromValue(QStringLiteral("a word"));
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
        QTest::newRow("forms") << "/word/forms"
                               << QVariant(QVariantMap{{"word", word}, {"lex", "gehen"}}) << true;
        QTest::newRow("forms without map") << "/word/forms" << QVariant() << false;
        QTest::newRow("wordbook missing") << "/user/wordbooks/wordbook" << QVariant() << false;
        QTest::newRow("export missing") << "/user/wordbook/export" << QVariant() << false;
        QTest::newRow("wordbook") << "/user/wordbooks/wordbook" << QVariant::fromValue(aWordbook()) << true;
        QTest::newRow("wordbook a text") << "/user/wordbooks/wordbook" << QVariant(QStringLiteral("wb")) << false;
        QTest::newRow("wordbook never read") << "/user/wordbooks/wordbook" << QVariant::fromValue(Wordbook()) << false;
        QTest::newRow("export a wordbook") << "/user/wordbook/export" << QVariant::fromValue(aWordbook()) << true;
        QTest::newRow("export a map") << "/user/wordbook/export" << QVariant(QVariantMap{}) << false;
    }
    void argumentsAreChecked()
    {
        QFETCH(QString, path);
        QFETCH(QVariant, arguments);
        QFETCH(bool, accepted);
        if (!accepted) {
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^route "));
            QTest::ignoreMessage(QtDebugMsg, "未找到目标页");
        }
        const PageSpec page = Routes::router().generate(path, arguments);
        QCOMPARE(page.component != Routes::notFoundPage(), accepted);
    }

    void webViewTakesFirstQueryValues()
    {
        const PageSpec page = Routes::router().generate(
            "/webView?title=Terms&url=https%3A%2F%2Fexample.org%2Fa&title=Other");
        QCOMPARE(page.properties.value("title").toString(), QStringLiteral("Terms"));
        QCOMPARE(page.properties.value("url").toUrl(), QUrl("https://example.org/a"));

        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^route "));
        QTest::ignoreMessage(QtDebugMsg, "未找到目标页");
        QCOMPARE(Routes::router().generate("/webView?url=file%3A%2F%2F%2Fetc%2Fpasswd").component,
                 Routes::notFoundPage());
    }

    void pushSlidesAndFadeInFades()
    {
        Navigator &nav = Navigator::instance();
        QSignalSpy pushed(&nav, &Navigator::pushed);
        QSignalSpy changed(&nav, &Navigator::pageChanged);

        nav.push("/user/wordbooks");
        nav.fadeIn();
        QCOMPARE(nav.paths(), QStringList({"/user/wordbooks", "/search"}));
        QCOMPARE(nav.stack()[0].transition, Navigator::SlideFromRight);
        QCOMPARE(nav.stack()[1].transition, Navigator::Fade);
        QCOMPARE(nav.stack()[1].durationMs, 50);
        QVERIFY(nav.stack()[1].arguments.isNull());
        QCOMPARE(pushed.size(), 2);
        QCOMPARE(pushed[1][2].toInt(), int(Navigator::Fade));
        QCOMPARE(changed.size(), 2);

        nav.push("/search");
        QCOMPARE(nav.stack().back().transition, Navigator::SlideFromRight);
    }

    void goBackPopsButNeverTheFirstPage()
    {
        Navigator &nav = Navigator::instance();
        QSignalSpy popped(&nav, &Navigator::popped);
        nav.push("/search");
        QCOMPARE(nav.depth(), 2);
        nav.goBack();
        QCOMPARE(nav.depth(), 1);
        nav.goBack();
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(popped.size(), 1);
    }

    void pushKeepsTheArguments()
    {
        Navigator &nav = Navigator::instance();
        nav.push("/translated", QStringLiteral("Guten Tag"));
        QCOMPARE(nav.stack().back().arguments.toString(), QStringLiteral("Guten Tag"));
        QCOMPARE(nav.currentPath(), QStringLiteral("/translated"));
    }
};

QTEST_MAIN(TestRoutes)
#include "tst_routes.moc"
