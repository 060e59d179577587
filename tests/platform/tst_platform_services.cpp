#include "platform/qt_window_sizer.h"
#include "platform/ui_error_reporting.h"
#include "platform/platform_services.h"
#include "support/doubles/platform_doubles.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QWindow>
#include <QtTest>

class TestPlatformServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { testsupport::resetPlatformServices(); }

    void defaultsMakeNoCall()
    {
        WeChat &weChat = PlatformServices::weChat();
        QVERIFY(!QCoro::waitFor(weChat.registerApp("wx7d3a91c5e08f2b64", "https://api.orvane.de/app/")));
        QVERIFY(!QCoro::waitFor(weChat.isInstalled()));
        QVERIFY(!QCoro::waitFor(weChat.sendAuth("snsapi_userinfo", "fxshnvvz_vqqife_msmnc")));
        QVERIFY(dynamic_cast<NoWeChat *>(&weChat));
        QVERIFY(dynamic_cast<NoAnalytics *>(&PlatformServices::analytics()));
        QVERIFY(dynamic_cast<NoCrashReporter *>(&PlatformServices::crashReporter()));
        QVERIFY(dynamic_cast<NoWindowSizer *>(&PlatformServices::windowSizer()));
    }

    void analyticsDoubleAndPageObserver()
    {
        auto owned = std::make_unique<RecordingAnalytics>();
        RecordingAnalytics *analytics = owned.get();
        PlatformServices::setAnalytics(std::move(owned));

        const AnalyticsOptions options{.apiKey = "k", .appId = "a", .messagingSenderId = "m",
                                       .projectId = "p", .storageBucket = "b",
                                       .iosClientId = std::nullopt, .iosBundleId = std::nullopt};
        QCoro::waitFor(PlatformServices::analytics().initialize(options));
        QCOMPARE(analytics->initializations.size(), 1u);
        QVERIFY(analytics->initializations[0] == options);

        AnalyticsPageObserver observer(PlatformServices::analytics());
        observer.pageChanged("/search");
        observer.pageChanged(QString());
        observer.pageChanged("/word");
        QCOMPARE(analytics->pageViews, QStringList({"/search", "/word"}));
    }

    void uiErrorsReachTheCrashReporter()
    {
        RecordingCrashReporter reporter;
        QQmlEngine engine;
        engine.setOutputWarningsToStandardError(false);
        routeUiErrorsToCrashReporter(engine, reporter);

        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem { Component.onCompleted: missingFunction() }",
                          QUrl("qrc:/broken.qml"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(reporter.uiErrors.size(), 1);
        QVERIFY2(reporter.uiErrors[0].contains("missingFunction"), qPrintable(reporter.uiErrors[0]));
    }

    void windowSizer()
    {
        PlatformServices::setWindowSizer(std::make_unique<QtWindowSizer>());
        QWindow window;
        window.resize(300, 600);
        PlatformServices::windowSizer().setMinimumSize(window, WindowSizer::desktopMinimumSize);
        QCOMPARE(window.minimumSize(), QSize(400, 500));
        QCOMPARE(window.size(), QSize(400, 600));

        auto owned = std::make_unique<RecordingWindowSizer>();
        RecordingWindowSizer *sizer = owned.get();
        PlatformServices::setWindowSizer(std::move(owned));
        QWindow other;
        PlatformServices::windowSizer().setMinimumSize(other, WindowSizer::desktopMinimumSize);
        QCOMPARE(sizer->minimumSizes.size(), 1u);
        QCOMPARE(sizer->minimumSizes[0].first, &other);
        QCOMPARE(sizer->minimumSizes[0].second, QSize(400, 500));
        QCOMPARE(other.minimumSize(), QSize(0, 0));
    }
};

QTEST_MAIN(TestPlatformServices)
#include "tst_platform_services.moc"
