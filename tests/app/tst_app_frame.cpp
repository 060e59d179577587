#include "app/my_app.h"
#include "support/doubles/system_palette.h"
#include "platform/platform_services.h"
#include "platform/system_appearance.h"
#include "support/doubles/fake_device_info_source.h"
#include "support/doubles/platform_doubles.h"
#include "routers/routes.h"
#include "util/device.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

// The frame's start-up on each kind of platform, with the platform services recorded.
class TestAppFrame : public QObject
{
    Q_OBJECT

    RecordingAnalytics *analytics = nullptr;
    RecordingCrashReporter *crashReporter = nullptr;
    RecordingWeChat *weChat = nullptr;
    RecordingWindowSizer *sizer = nullptr;

    void startOn(PlatformKind kind)
    {
        auto source = std::make_shared<FakeDeviceInfoSource>();
        source->platformKind = kind;
        Device::setSource(source);
        testsupport::resetPlatformServices();
        auto a = std::make_unique<RecordingAnalytics>();
        auto c = std::make_unique<RecordingCrashReporter>();
        auto w = std::make_unique<RecordingWeChat>();
        auto s = std::make_unique<RecordingWindowSizer>();
        analytics = a.get();
        crashReporter = c.get();
        weChat = w.get();
        sizer = s.get();
        PlatformServices::setAnalytics(std::move(a));
        PlatformServices::setCrashReporter(std::move(c));
        PlatformServices::setWeChat(std::move(w));
        PlatformServices::setWindowSizer(std::move(s));
        MyAppState::instance().resetForTesting();
    }

private Q_SLOTS:
    void cleanup()
    {
        MyAppState::instance().resetForTesting();
        testsupport::resetPlatformServices();
        Device::setSource(nullptr);
    }

    void desktopMakesNoPlatformCallsAndLimitsTheWindow_data()
    {
        QTest::addColumn<PlatformKind>("kind");
        QTest::newRow("windows") << PlatformKind::Windows;
        QTest::newRow("linux") << PlatformKind::Linux;
        QTest::newRow("macos") << PlatformKind::MacOS;
    }
    void desktopMakesNoPlatformCallsAndLimitsTheWindow()
    {
        QFETCH(PlatformKind, kind);
        startOn(kind);
        QQmlEngine engine;
        QQuickWindow window;
        MyAppState &app = MyAppState::instance();
        app.initState(engine);
        app.setWindow(&window);
        // The size is set on a later turn of the event loop, not during initState.
        QCOMPARE(sizer->minimumSizes.size(), 1u);
        QCOMPARE(sizer->minimumSizes[0].second, QSize(400, 500));
        QCOMPARE(weChat->registrations.size(), 0u);
        QCOMPARE(analytics->initializations.size(), 0u);
        QCOMPARE(app.navigatorObservers(), QStringList{"ToastLayer"});
        app.notifyPageChanged("/search");
        QVERIFY(analytics->pageViews.isEmpty());
        QCOMPARE(Routes::featureRouterNames().size(), 9);
    }

    void minimumSizeWaitsForTheNextTurn()
    {
        startOn(PlatformKind::Windows);
        QQmlEngine engine;
        QQuickWindow window;
        MyAppState::instance().initState(engine);
        QCOMPARE(sizer->minimumSizes.size(), 0u);
        MyAppState::instance().setWindow(&window);
        QTRY_COMPARE(sizer->minimumSizes.size(), 1u);
    }

    void mobileRegistersWeChatAndObservesPages_data()
    {
        QTest::addColumn<PlatformKind>("kind");
        QTest::newRow("android") << PlatformKind::Android;
        QTest::newRow("ios") << PlatformKind::IOS;
    }
    void mobileRegistersWeChatAndObservesPages()
    {
        QFETCH(PlatformKind, kind);
        startOn(kind);
        QQmlEngine engine;
        MyAppState &app = MyAppState::instance();
        app.initState(engine);
        QCOMPARE(weChat->registrations.size(), 1u);
        QVERIFY(weChat->registrations[0].universalLink.endsWith("/app/"));
        QCOMPARE(app.navigatorObservers(), QStringList({"AnalyticsPageObserver", "ToastLayer"}));
        app.notifyPageChanged("/search");
        QCOMPARE(analytics->pageViews, QStringList{"/search"});
        QTest::qWait(0);
        QCOMPARE(sizer->minimumSizes.size(), 0u);
    }

    void initStateRunsOnce()
    {
        startOn(PlatformKind::Android);
        QQmlEngine engine;
        MyAppState::instance().initState(engine);
        MyAppState::instance().initState(engine);
        QCOMPARE(weChat->registrations.size(), 1u);
    }

    void statusBarFollowsTheSystemBrightness()
    {
        testsupport::setSystemDark(true);
        QVERIFY(MyAppState::statusBarLight());
        testsupport::setSystemDark(false);
        QVERIFY(!MyAppState::statusBarLight());
        testsupport::setSystemDark(std::nullopt);
    }

    void fixedFrameSettings()
    {
        QCOMPARE(MyAppState::supportedLanguages(), QStringList({"zh", "de", "en"}));
        QCOMPARE(MyAppState::textScaleFactor(), 1.0);
    }
};

QTEST_MAIN(TestAppFrame)
#include "tst_app_frame.moc"
