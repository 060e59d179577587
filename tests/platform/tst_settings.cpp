#include "platform/message_capture.h"
#include "platform/platform_error.h"
#include "platform/settings.h"

#include <QtTest>

Q_DECLARE_METATYPE(PlatformKind)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Settings::instance() = Settings(); }

    void overrides_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<QString>>("environment");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("rejected");

        const QString fallback = "https://api.orvane.de";
        const std::optional<QString> unset;
        const QStringList none{"orvane-dict"};
        auto cli = [](const QString &url) { return QStringList{"orvane-dict", "--api-base-url", url}; };

        QTest::newRow("nothing") << none << unset << fallback << false;
        QTest::newRow("environment") << none << std::optional<QString>("https://env.example")
                                     << "https://env.example" << false;
        QTest::newRow("command line") << cli("https://cli.example:8443") << unset
                                      << "https://cli.example:8443" << false;
        QTest::newRow("command line wins") << cli("https://cli.example")
                                           << std::optional<QString>("https://env.example")
                                           << "https://cli.example" << false;
        QTest::newRow("--name=value form")
            << QStringList{"orvane-dict", "--api-base-url=https://cli.example"} << unset
            << "https://cli.example" << false;
        QTest::newRow("blank environment") << none << std::optional<QString>("  ") << fallback
                                           << false;

        QTest::newRow("http on 127.0.0.1") << cli("http://127.0.0.1:8080") << unset
                                           << "http://127.0.0.1:8080" << false;
        QTest::newRow("http on 127.0.0.0/8") << cli("http://127.20.30.40:9") << unset
                                             << "http://127.20.30.40:9" << false;
        QTest::newRow("http on localhost") << none << std::optional<QString>("http://localhost:5000")
                                           << "http://localhost:5000" << false;
        QTest::newRow("http on ::1") << cli("http://[::1]:8080") << unset << "http://[::1]:8080"
                                     << false;

        QTest::newRow("http on a remote host") << cli("http://api.orvane.de") << unset << fallback
                                               << true;
        QTest::newRow("http on 128.0.0.1") << cli("http://128.0.0.1") << unset << fallback << true;
        QTest::newRow("http on localhost.lookalike")
            << none << std::optional<QString>("http://localhost.evil.example") << fallback << true;
        // A rejected command-line value does not quietly fall back to another host.
        QTest::newRow("rejected command line, environment ignored")
            << cli("http://10.0.0.2") << std::optional<QString>("https://env.example") << fallback
            << true;
        QTest::newRow("other scheme") << cli("ftp://127.0.0.1") << unset << fallback << true;
        QTest::newRow("no scheme") << cli("api.orvane.de") << unset << fallback << true;
        QTest::newRow("user information") << cli("https://user:secret@api.orvane.de") << unset
                                          << fallback << true;
        QTest::newRow("option without a value")
            << QStringList{"orvane-dict", "--api-base-url"} << std::optional<QString>("https://env.example")
            << fallback << true;
    }

    void overrides()
    {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<QString>, environment);
        QFETCH(QString, expected);
        QFETCH(bool, rejected);

        MessageCapture capture;
        const std::optional<QString> refusal = Settings::instance().applyOverrides(arguments, environment);

        QCOMPARE(Settings::instance().apiBaseUrl(), QUrl(expected));
        // A refused value stops the start instead of leaving the built-in service in its place.
        QCOMPARE(refusal.has_value(), rejected);
        if (rejected) {
            QVERIFY2(refusal->contains(arguments.size() > 1 ? "--api-base-url" : "ORVANE_API_BASE_URL"),
                     qPrintable(*refusal));
            QVERIFY2(!refusal->contains("secret"), "the message leaks the password");
        }
        for (const QString &warning : capture.warnings())
            QVERIFY2(!warning.contains("secret"), "the warning leaks the password");
    }

    // The refusal shows the value as it was given, so that it can be mended, but no password.
    void refusalNamesWhatWasGiven_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::newRow("not a URL at all") << "::not a url" << "\"::not a url\"";
        QTest::newRow("no scheme") << "api.orvane.de" << "\"api.orvane.de\"";
        QTest::newRow("remote http") << "http://api.orvane.de" << "\"http://api.orvane.de\"";
        QTest::newRow("user information") << "https://user:secret@api.orvane.de" << "\"https://api.orvane.de\"";
        QTest::newRow("invalid, with user information") << "https://user:sec ret@api orvane" << "\"https://api orvane\"";
    }
    void refusalNamesWhatWasGiven()
    {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        const auto refusal = Settings::instance().applyOverrides({"orvane-dict", "--api-base-url", given}, std::nullopt);
        QVERIFY(refusal);
        QVERIFY2(refusal->contains(shown), qPrintable(*refusal));
        QVERIFY2(!refusal->contains("secret") && !refusal->contains("sec ret"), qPrintable(*refusal));
    }

    void overrideReadsTheEnvironment()
    {
        qputenv("ORVANE_API_BASE_URL", "http://127.0.0.1:7000");
        QCOMPARE(Settings::instance().applyOverrides({"orvane-dict"}), std::nullopt);
        qputenv("ORVANE_API_BASE_URL", "http://api.orvane.de");
        const auto refusal = Settings::instance().applyOverrides({"orvane-dict"});
        qunsetenv("ORVANE_API_BASE_URL");
        QCOMPARE(Settings::instance().apiBaseUrl(), QUrl("http://127.0.0.1:7000"));
        QVERIFY(refusal && refusal->contains("ORVANE_API_BASE_URL"));
    }

    void universalLinkFollowsTheApiHost()
    {
        QCOMPARE(Settings::instance().weChatUniversalLink(), QUrl("https://api.orvane.de/app/"));
        QVERIFY(Settings::instance().setApiBaseUrl(QUrl("http://127.0.0.1:8080/base?x=1")));
        QCOMPARE(Settings::instance().weChatUniversalLink(), QUrl("http://127.0.0.1:8080/app/"));
    }

    void analyticsOptions_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<QString>("error");
        QTest::newRow("android") << PlatformKind::Android << "";
        QTest::newRow("ios") << PlatformKind::IOS << "";
        QTest::newRow("macos") << PlatformKind::MacOS
                               << "Analytics options have not been configured for macOS.";
        QTest::newRow("windows") << PlatformKind::Windows
                                 << "Analytics options are not supported for this platform.";
        QTest::newRow("linux") << PlatformKind::Linux
                               << "Analytics options are not supported for this platform.";
    }

    void analyticsOptions()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(QString, error);

        if (!error.isEmpty()) {
            try {
                Settings::instance().analyticsOptions(platform);
                QFAIL("no error");
            } catch (const UnsupportedPlatformError &e) {
                QCOMPARE(QString::fromUtf8(e.what()), error);
            }
            return;
        }

        const AnalyticsOptions options = Settings::instance().analyticsOptions(platform);
        static const QRegularExpression apiKey("^[A-Za-z0-9_-]{39}$");
        QVERIFY2(apiKey.match(options.apiKey).hasMatch(), qPrintable(options.apiKey));
        for (const QString &field : {options.appId, options.messagingSenderId, options.projectId,
                                     options.storageBucket})
            QVERIFY(!field.isEmpty());
        const bool ios = platform == PlatformKind::IOS;
        QCOMPARE(options.iosClientId.has_value(), ios);
        QCOMPARE(options.iosBundleId.has_value(), ios);
        QVERIFY(Settings::instance().analyticsOptions(PlatformKind::Android)
                != Settings::instance().analyticsOptions(PlatformKind::IOS));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
