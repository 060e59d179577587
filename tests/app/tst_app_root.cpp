// The composition root: every link is given at construction, and the process-wide objects that
// pages and QML reach are the ones it wired.
#include "app/app_root.h"
#include "app/my_app.h"
#include "app/routes.h"
#include "features/user/wordbooks/bloc/app_wordbooks.h"
#include "repositories/user_repository.h"
#include "repositories/word_repository.h"
#include "routers/navigator.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <functional>
#include <stdexcept>

// Links the QML plugin into the test so that the module import in qmlSingletonsAreTheRoots
// resolves.
Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)
Q_DECLARE_METATYPE(std::function<void()>)

class TestAppRoot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row builds one object with a required dependency left empty, either a
    // default-constructed function or a null pointer.
    void missingLinkFailsAtConstruction_data()
    {
        QTest::addColumn<std::function<void()>>("make");
        QTest::newRow("login service without a user record source") << std::function<void()>([] {
            OVAuth auth(OVAuth::UserRecordSource{});
        });
        QTest::newRow("user repository without a cache check") << std::function<void()>([] {
            UserRepository users(AppRoot::instance().auth(), AppRoot::instance().feedback(), {}, nullptr);
        });
        QTest::newRow("word repository without a lookup recorder") << std::function<void()>([] {
            WordRepository words({}, AppRoot::instance().feedback(), nullptr);
        });
        QTest::newRow("word repository without cache files") << std::function<void()>([] {
            // This row supplies the lookup recorder, so the null cache-files argument is the only
            // missing link.
            WordRepository words([](const std::optional<QString> &, const QString &) {}, AppRoot::instance().feedback(), nullptr,
                                 nullptr);
        });
    }
    void missingLinkFailsAtConstruction()
    {
        QFETCH(std::function<void()>, make);
        // The exception must come from the constructor itself; a different exception type, or none
        // at all, fails the row.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, make());
    }

    // Compares addresses, so every process-wide accessor must hand out the very object the root
    // owns, not a copy or a second instance.
    void processObjectsAreTheRootsAndItsLoginServiceAndFeedbackAreAttached()
    {
        AppRoot &root = AppRoot::instance();
        QCOMPARE(&UserRepository::instance(), &root.users());
        QCOMPARE(&WordRepository::instance(), &root.words());
        QCOMPARE(&MyAppState::instance(), &root.app());
        QCOMPARE(&Navigator::instance(), &root.navigator());
        QCOMPARE(root.navigator().firstPage(), Routes::homePage());
        QCOMPARE(AppWordbooks::wordbooksCubit(), root.app().wordbooksCubit());
        QCOMPARE(OVCore::instance().auth(), &root.auth());
        QCOMPARE(OVCore::instance().feedback(), &root.feedback());
        // No record held yet: a sign-up carries no anonymous user's id.
        QVERIFY(!root.auth().heldUserRecord());
    }

    void qmlSingletonsAreTheRoots()
    {
        QQmlEngine engine;
        // Lets the engine search the resource root when it resolves module imports.
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport OrvaneDict\nQtObject {\n"
                          "  property QtObject users: UserRepository\n"
                          "  property QtObject words: WordRepository\n"
                          "  property QtObject app: App\n"
                          "  property QtObject navigator: Navigator\n}\n",
                          QUrl());
        // Owns the created object; when creation fails it is null, and the component's error
        // string becomes the failure message.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        AppRoot &root = AppRoot::instance();
        // Each QML singleton must resolve to the same address as the root's object, not to a
        // separate instance made by the engine.
        QCOMPARE(object->property("users").value<QObject *>(), &root.users());
        QCOMPARE(object->property("words").value<QObject *>(), &root.words());
        QCOMPARE(object->property("app").value<QObject *>(), &root.app());
        QCOMPARE(object->property("navigator").value<QObject *>(), &root.navigator());
    }
};

QTEST_MAIN(TestAppRoot)
#include "tst_app_root.moc"
