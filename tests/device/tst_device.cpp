/*
 * Tests the Device helpers against a FakeDeviceInfoSource that each test installs with
 * Device::setSource. It covers the platform predicates, the deviceInfo object before and after
 * Device::load, repeated loads, retries after failed fetches, overlapping loads and how query
 * failures surface. init fills the source with package, Android, iOS and Windows values; each test
 * then picks a platform, and cleanup removes the source. failureOf and runLoad turn a load into
 * the text of the PlatformError it failed with, so the tests compare plain strings. text and keys
 * read the JSON object that deviceInfo returns.
 */
#include "platform/device_info_source.h"
#include "platform/message_capture.h"
#include "platform/platform_error.h"
#include "support/doubles/fake_device_info_source.h"
#include "util/device.h"

#include <QtTest>

#include <stdexcept>

// Lets PlatformKind serve as a QTest data column.
Q_DECLARE_METATYPE(PlatformKind)

namespace {

// Runs a load to its end; the text of the PlatformError it failed with, "" on success.
QCoro::Task<QString> failureOf(QCoro::Task<void> task)
{
    try {
        // Only PlatformError is turned into text. Any other exception leaves failureOf and reaches
        // the caller.
        co_await std::move(task);
    } catch (const PlatformError &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

QString runLoad()
{
    // Blocks on the load with QCoro::waitFor, so each test body stays synchronous.
    return QCoro::waitFor(failureOf(Device::load()));
}

// A null JSON value gives an invalid QVariant and a string gives a QString, so one column can hold
// either absence or text. A missing key makes at() throw, and so does a value that is not a
// string.
QVariant text(const boost::json::object &info, const char *key)
{
    const boost::json::value &value = info.at(key);
    if (value.is_null())
        return {};
    return QString::fromStdString(std::string(value.as_string()));
}

// A boost::json::object keeps insertion order, so comparing this list also checks the order of the
// fields.
QStringList keys(const boost::json::object &info)
{
    QStringList result;
    for (const auto &entry : info)
        result.append(QString::fromStdString(std::string(entry.key())));
    return result;
}

void addPlatformRows()
{
    QTest::addColumn<PlatformKind>("platform");
    QTest::addColumn<QString>("osName");
    QTest::newRow("android") << PlatformKind::Android << "android";
    QTest::newRow("ios") << PlatformKind::IOS << "ios";
    QTest::newRow("windows") << PlatformKind::Windows << "windows";
    QTest::newRow("linux") << PlatformKind::Linux << "linux";
    QTest::newRow("macos") << PlatformKind::MacOS << "macos";
}

// Counts how often the operating system's version is asked for.
class CountingOsSource : public FakeDeviceInfoSource
{
public:
    // The method is const, so the counter it raises is mutable.
    QString osVersion() const override
    {
        ++osReads;
        return FakeDeviceInfoSource::osVersion();
    }
    mutable int osReads = 0;
};

} // namespace

class TestDevice : public QObject
{
    Q_OBJECT

    std::shared_ptr<FakeDeviceInfoSource> m_source;

    // deviceInfo joins the name and version into its os field. For example, "android" and "10.4"
    // give "android 10.4".
    void usePlatform(PlatformKind platform, const QString &osName)
    {
        m_source->platformKind = platform;
        m_source->name = osName;
        m_source->version = QStringLiteral("10.4");
    }

private Q_SLOTS:
    // A fresh source for each test keeps one test's fetch list and failure settings out of the
    // next test.
    void init()
    {
        m_source = std::make_shared<FakeDeviceInfoSource>();
        m_source->package = {QStringLiteral("name"), QStringLiteral("1.2.3"), QStringLiteral("45")};
        m_source->android = {QStringLiteral("Pixel 7"), QStringLiteral("a1b2c3d4e5f60718")};
        m_source->ios = {QStringLiteral("iPhone14,2"),
                         QStringLiteral("6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8")};
        m_source->windows = {QStringLiteral("HOST"), 8, 16384};
        Device::setSource(m_source);
    }

    void cleanup() { Device::setSource(nullptr); }

    void platformTests_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("mobile");
        QTest::newRow("android") << PlatformKind::Android << "android" << true;
        QTest::newRow("ios") << PlatformKind::IOS << "ios" << true;
        QTest::newRow("windows") << PlatformKind::Windows << "windows" << false;
        QTest::newRow("linux") << PlatformKind::Linux << "linux" << false;
        QTest::newRow("macos") << PlatformKind::MacOS << "macos" << false;
    }

    void platformTests()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(QString, which);
        QFETCH(bool, mobile);
        m_source->platformKind = platform;

        // Each predicate contributes its name only when it is true. The joined string equals which
        // only if the matching predicate alone is true.
        const QStringList answers{Device::isAndroid() ? "android" : "",
                                  Device::isIOS() ? "ios" : "",
                                  Device::isWindows() ? "windows" : "",
                                  Device::isLinux() ? "linux" : "",
                                  Device::isMacOS() ? "macos" : ""};
        QCOMPARE(answers.join(QString()), which);
        QCOMPARE(Device::isMobile(), mobile);
        QCOMPARE(Device::isDesktop(), !mobile);
    }

    void beforeLoad_data() { addPlatformRows(); }

    void beforeLoad()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(QString, osName);
        usePlatform(platform, osName);

        // Before any load, deviceInfo already has all four keys: id and device are null, os comes
        // from the source, and userAgent is empty.
        const boost::json::object info = Device::deviceInfo();
        QCOMPARE(keys(info), QStringList({"id", "device", "os", "userAgent"}));
        QVERIFY(info.at("id").is_null());
        QVERIFY(info.at("device").is_null());
        QCOMPARE(text(info, "os"), QVariant(osName + " 10.4"));
        QCOMPARE(text(info, "userAgent"), QVariant(QString()));
        QCOMPARE(Device::version(), QString());
        QVERIFY(!Device::deviceId());
    }

    void afterLoad_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<QString>("osName");
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QVariant>("device");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("userAgent");
        QTest::addColumn<QStringList>("fetches");

        // On Windows, id and device are both "HOST 8cores 16384ram", built from the three values
        // of the windows fixture. No package information is fetched, so version and userAgent stay
        // empty.
        QTest::newRow("windows") << PlatformKind::Windows << "windows"
                                 << QVariant("HOST 8cores 16384ram")
                                 << QVariant("HOST 8cores 16384ram") << "" << ""
                                 << QStringList{"windowsInfo"};
        // Android and iOS fetch the package first. The version joins 1.2.3 and build 45 into
        // "1.2.3(45)", and the user agent puts the package name before it: "name/1.2.3(45)".
        QTest::newRow("android") << PlatformKind::Android << "android"
                                 << QVariant("a1b2c3d4e5f60718") << QVariant("Pixel 7")
                                 << "1.2.3(45)" << "name/1.2.3(45)"
                                 << QStringList{"packageInfo", "androidInfo"};
        QTest::newRow("ios") << PlatformKind::IOS << "ios"
                             << QVariant("6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8")
                             << QVariant("iPhone14,2") << "1.2.3(45)" << "name/1.2.3(45)"
                             << QStringList{"packageInfo", "iosInfo"};
        // Linux and macOS fetch nothing and have no id or device.
        QTest::newRow("linux") << PlatformKind::Linux << "linux" << QVariant() << QVariant() << ""
                               << "" << QStringList{};
        QTest::newRow("macos") << PlatformKind::MacOS << "macos" << QVariant() << QVariant() << ""
                               << "" << QStringList{};
    }

    void afterLoad()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(QString, osName);
        QFETCH(QVariant, id);
        QFETCH(QVariant, device);
        QFETCH(QString, version);
        QFETCH(QString, userAgent);
        QFETCH(QStringList, fetches);
        usePlatform(platform, osName);

        QCOMPARE(runLoad(), QString());

        const boost::json::object info = Device::deviceInfo();
        QCOMPARE(keys(info), QStringList({"id", "device", "os", "userAgent"}));
        QCOMPARE(text(info, "id"), id);
        QCOMPARE(text(info, "device"), device);
        QCOMPARE(text(info, "os"), QVariant(osName + " 10.4"));
        QCOMPARE(text(info, "userAgent"), QVariant(userAgent));
        QCOMPARE(Device::version(), version);
        QCOMPARE(Device::userAgent(), userAgent);
        // deviceId has a value exactly when the row expects an id.
        QCOMPARE(Device::deviceId().has_value(), id.isValid());
        QCOMPARE(m_source->fetches, fetches);

        // Loaded once per process: a second load asks the platform for nothing.
        QCOMPARE(runLoad(), QString());
        QCOMPARE(m_source->fetches, fetches);
        QCOMPARE(text(Device::deviceInfo(), "id"), id);
    }

    // A failed device fetch is not repeated; a failed package fetch is, since the package
    // information is only cached once it arrived.
    void failedFetch_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<QStringList>("fetchesAfterRetry");
        QTest::addColumn<QVariant>("idAfterRetry");
        // On Windows the failed windowsInfo fetch is not retried, so the id stays null after the
        // second load.
        QTest::newRow("windows") << PlatformKind::Windows << QStringList{"windowsInfo"}
                                 << QVariant();
        // On Android the first attempt failed at packageInfo and never reached androidInfo. The
        // retry fetches packageInfo again and then androidInfo, which gives three fetches in all.
        QTest::newRow("android") << PlatformKind::Android
                                 << QStringList{"packageInfo", "packageInfo", "androidInfo"}
                                 << QVariant("a1b2c3d4e5f60718");
    }

    void failedFetch()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(QStringList, fetchesAfterRetry);
        QFETCH(QVariant, idAfterRetry);
        m_source->platformKind = platform;
        // Every fetch now fails with a PlatformError whose text is "refused", which runLoad
        // returns.
        m_source->fetchError = "refused";

        QCOMPARE(runLoad(), QString("refused"));
        QVERIFY(Device::deviceInfo().at("id").is_null());

        m_source->fetchError.reset();
        QCOMPARE(runLoad(), QString());
        QCOMPARE(m_source->fetches, fetchesAfterRetry);
        QCOMPARE(text(Device::deviceInfo(), "id"), idAfterRetry);
    }

    // holdFetches keeps the first load waiting. A second load started meanwhile must be ready at
    // once without fetching again, and deviceId stays empty until the held fetch is released.
    // QTRY_VERIFY runs the event loop until the first load ends.
    void concurrentSecondLoadFinishesAtOnce()
    {
        m_source->platformKind = PlatformKind::Windows;
        m_source->holdFetches = true;

        QCoro::Task<void> first = Device::load();
        QVERIFY(!first.isReady());
        QCoro::Task<void> second = Device::load();
        QVERIFY(second.isReady());
        QVERIFY(!Device::deviceId());

        m_source->releaseFetches();
        QTRY_VERIFY(first.isReady());
        QCOMPARE(Device::deviceId().value_or("absent"), QString("HOST 8cores 16384ram"));
        QCOMPARE(m_source->fetches, QStringList{"windowsInfo"});
    }

    void platformErrorGivesNullAndDebugLine()
    {
        m_source->platformKind = PlatformKind::Android;
        m_source->name = QStringLiteral("android");
        m_source->version = QStringLiteral("13");
        QCOMPARE(runLoad(), QString());
        // The load has succeeded, and only the later queries fail with a PlatformError.
        m_source->queryFailure = FakeDeviceInfoSource::QueryFailure::PlatformError;

        MessageCapture capture;
        const boost::json::object info = Device::deviceInfo();
        // deviceInfo logs one debug line for the model and one for the version, and gives null for
        // id and device. os and userAgent still come out filled.
        QCOMPARE(capture.debugLines(),
                 QStringList({"Failed to get platform model", "Failed to get platform version"}));
        QCOMPARE(keys(info), QStringList({"id", "device", "os", "userAgent"}));
        QVERIFY(info.at("id").is_null());
        QVERIFY(info.at("device").is_null());
        QCOMPARE(text(info, "os"), QVariant("android 13"));
        QCOMPARE(text(info, "userAgent"), QVariant("name/1.2.3(45)"));

        // deviceId also yields no value and logs the version failure again.
        QVERIFY(!Device::deviceId());
        QCOMPARE(capture.debugLines().last(), QString("Failed to get platform version"));
    }

    void otherFailuresPassToTheCaller()
    {
        m_source->platformKind = PlatformKind::Windows;
        QCOMPARE(runLoad(), QString());
        m_source->queryFailure = FakeDeviceInfoSource::QueryFailure::OtherError;

        // Failures other than PlatformError are not absorbed: both calls are expected to throw the
        // logic_error.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Device::deviceInfo());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Device::deviceId());
    }

    void operatingSystemIsAskedOnce()
    {
        // Every request carries the device information; on Linux each ask reads a file.
        const auto source = std::make_shared<CountingOsSource>();
        // Three deviceInfo calls before the load and one after it all read "linux 6.1", yet
        // osVersion must run only once.
        Device::setSource(source);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(text(Device::deviceInfo(), "os"), QVariant("linux 6.1"));
        QCOMPARE(runLoad(), QString());
        QCOMPARE(text(Device::deviceInfo(), "os"), QVariant("linux 6.1"));
        QCOMPARE(source->osReads, 1);
    }

    void systemSourceOnThisMachine()
    {
        // Runs only on Linux. setSource(nullptr) makes Device answer from this machine, and
        // cleanup's setSource(nullptr) then changes nothing.
        if (currentPlatformKind() != PlatformKind::Linux)
            QSKIP("checks the Linux answers");
        Device::setSource(nullptr);

        QVERIFY(Device::isLinux());
        QVERIFY(Device::isDesktop());
        QCOMPARE(runLoad(), QString());
        const boost::json::object info = Device::deviceInfo();
        QVERIFY(info.at("id").is_null());
        QVERIFY(info.at("device").is_null());
        const QString os = text(info, "os").toString();
        // The kernel version after "linux " varies from machine to machine, so the test only
        // checks that something follows.
        QVERIFY2(os.startsWith("linux ") && os.size() > 6, qPrintable(os));
        QCOMPARE(text(info, "userAgent"), QVariant(QString()));
    }
};

QTEST_GUILESS_MAIN(TestDevice)
#include "tst_device.moc"
