/*
 * Starts the application frame on each platform kind, with recording doubles in place of the
 * analytics, crash reporter, WeChat and window sizer services, then checks which of those services
 * the frame called. startOn swaps the device info source and the services before it builds a fresh
 * MyAppState, so every test calls it before using app(). cleanup tears the same process-wide state
 * down again so the next test starts clean. The tests drive initState, setWindow and
 * notifyPageChanged, then read back what each double recorded, along with the status bar icon
 * history and whether the toast layer's popups are still open.
 */
#include "app/my_app.h"
#include "common/overlay/toast_layer.h"
#include "support/doubles/system_palette.h"
#include "platform/platform_services.h"
#include "platform/settings.h"
#include "platform/system_appearance.h"
#include "support/doubles/fake_device_info_source.h"
#include "support/doubles/platform_doubles.h"
#include "support/doubles/recording_status_bar.h"
#include "app/routes.h"
#include "util/device.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

// The frame's start-up on each kind of platform, with the platform services recorded.
class TestAppFrame : public QObject
{
    Q_OBJECT

    RecordingAnalytics *analytics = nullptr;
    // These pointers and analytics are borrowed views of doubles that PlatformServices owns after
    // startOn, so they are only meaningful between startOn and the reset in cleanup.
    RecordingCrashReporter *crashReporter = nullptr;
    RecordingWeChat *weChat = nullptr;
    RecordingWindowSizer *sizer = nullptr;
    // Outlives every MyAppState and is passed to each one by reference, so its lightIcons history
    // would build up across tests if cleanup did not clear it.
    RecordingStatusBar statusBar;
    // A fresh root state for each test, as a new process makes.
    std::unique_ptr<MyAppState> m_app;

    MyAppState &app() { return *m_app; }

    // The device source and the services are replaced before MyAppState is built, because
    // construction already writes the status bar: statusBarFollowsTheTheme sees one entry right
    // after this call.
    void startOn(PlatformKind kind)
    {
        auto source = std::make_shared<FakeDeviceInfoSource>();
        source->platformKind = kind;
        Device::setSource(source);
        // Drops whatever services an earlier test left before the new doubles are set.
        testsupport::resetPlatformServices();
        auto a = std::make_unique<RecordingAnalytics>();
        auto c = std::make_unique<RecordingCrashReporter>();
        auto w = std::make_unique<RecordingWeChat>();
        auto s = std::make_unique<RecordingWindowSizer>();
        // The raw pointers are taken before the unique_ptrs are moved into PlatformServices, after
        // which a, c, w and s are empty.
        analytics = a.get();
        crashReporter = c.get();
        weChat = w.get();
        sizer = s.get();
        PlatformServices::setAnalytics(std::move(a));
        PlatformServices::setCrashReporter(std::move(c));
        PlatformServices::setWeChat(std::move(w));
        PlatformServices::setWindowSizer(std::move(s));
        m_app = std::make_unique<MyAppState>(statusBar, nullptr);
    }

    // Shows a popup that closes when the page changes; returns its id.
    static int pageBoundPopup()
    {
        PopupOptions options;
        options.closeOnPageChange = true;
        // Empty content is enough, because the tests only use the returned id and the
        // close-on-page-change option.
        return ToastLayer::instance().showPopup(PopupContent{}, options);
    }

private Q_SLOTS:
    void cleanup()
    {
        // Destroys the app state while the platform services and device source it was built with
        // are still installed.
        m_app.reset();
        ToastLayer::instance().closeAll();
        // Removes any forced light or dark appearance set by statusBarFollowsTheTheme.
        testsupport::setSystemDark(std::nullopt);
        statusBar.lightIcons.clear();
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
    // Each desktop row expects exactly one minimum size of 400 by 500, and no WeChat registration,
    // analytics initialisation or crash reporter UI error.
    void desktopMakesNoPlatformCallsAndLimitsTheWindow()
    {
        QFETCH(PlatformKind, kind);
        startOn(kind);
        QQmlEngine engine;
        QQuickWindow window;
        app().initState(engine);
        app().setWindow(&window);
        // The size is set on a later turn of the event loop, not during initState.
        QCOMPARE(sizer->minimumSizes.size(), 1u);
        QCOMPARE(sizer->minimumSizes[0].second, QSize(400, 500));
        QCOMPARE(weChat->registrations.size(), 0u);
        QCOMPARE(analytics->initializations.size(), 0u);
        QCOMPARE(crashReporter->uiErrors.size(), 0);
        // The toast layer is the one observer: a page change closes the popups bound to the page.
        const int popup = pageBoundPopup();
        app().notifyPageChanged("/search");
        QVERIFY(analytics->pageViews.isEmpty());
        // A false return means the popup was already gone, which shows the page change closed it.
        QVERIFY(!ToastLayer::instance().closePopup(popup));
        QCOMPARE(Routes::featureRouterNames().size(), 9);
    }

    // initState alone sets no minimum size; it arrives only after setWindow, and QTRY_COMPARE
    // spins the event loop until it does.
    void minimumSizeWaitsForTheNextTurn()
    {
        startOn(PlatformKind::Windows);
        QQmlEngine engine;
        QQuickWindow window;
        app().initState(engine);
        QCOMPARE(sizer->minimumSizes.size(), 0u);
        app().setWindow(&window);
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
        app().initState(engine);
        // Mobile kinds register with WeChat exactly once, using the app id and universal link that
        // Settings holds.
        QCOMPARE(weChat->registrations.size(), 1u);
        QCOMPARE(weChat->registrations[0].appId, Settings::instance().weChatAppId());
        QCOMPARE(weChat->registrations[0].universalLink, Settings::instance().weChatUniversalLink().toString());
        QVERIFY(weChat->registrations[0].universalLink.endsWith("/app/"));
        // The analytics page observer hears of the change, and the toast layer too.
        const int popup = pageBoundPopup();
        app().notifyPageChanged("/search");
        QCOMPARE(analytics->pageViews, QStringList{"/search"});
        QVERIFY(!ToastLayer::instance().closePopup(popup));
        // Letting the event loop turn once shows that a mobile frame sets no minimum size at all,
        // rather than not yet.
        QTest::qWait(0);
        QCOMPARE(sizer->minimumSizes.size(), 0u);
    }

    // A second initState on the same engine must not repeat the WeChat registration.
    void initStateRunsOnce()
    {
        startOn(PlatformKind::Android);
        QQmlEngine engine;
        app().initState(engine);
        app().initState(engine);
        QCOMPARE(weChat->registrations.size(), 1u);
    }

    void statusBarFollowsTheTheme()
    {
        // The system is forced light before startOn, so the first status bar entry is false.
        testsupport::setSystemDark(false);
        startOn(PlatformKind::Android);
        // Applied when the frame is made, then on each switch of the system appearance.
        QCOMPARE(statusBar.lightIcons, QList<bool>{false});
        // Across the dark and light switches that follow, the spy sees exactly one change signal,
        // counted after the first switch.
        QSignalSpy changed(&app(), &MyAppState::statusBarChanged);
        testsupport::setSystemDark(true);
        QCOMPARE(statusBar.lightIcons, (QList<bool>{false, true}));
        QVERIFY(app().statusBarLight());
        QCOMPARE(changed.count(), 1);
        testsupport::setSystemDark(false);
        QCOMPARE(statusBar.lightIcons, (QList<bool>{false, true, false}));
        QVERIFY(!app().statusBarLight());
        // Every page is built under the brightness of the theme of the moment.
        app().notifyPageChanged("/search");
        QCOMPARE(statusBar.lightIcons.last(), false);
        QCOMPARE(statusBar.lightIcons.size(), 4);
    }
};

QTEST_MAIN(TestAppFrame)
#include "tst_app_frame.moc"
