// The update prompt's rules: which release is offered, once per process, at most every three
// days, never again after "ignore", and never on a desktop platform.
#include "services/support/run_task.h"
#include "support/doubles/settable_time_source.h"

#include "platform/clock.h"
#include "platform/preferences.h"
#include "platform/update_prompt.h"

#include "update_prompt_cases.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

namespace {

// A release source for the tests: it returns one fixed release, or none, and counts each request,
// so a test can tell a check that reached the source from one that stopped earlier.
class FixedSource : public UpdatePromptSource
{
public:
    // `asked` points at a counter the test owns; it must outlive the source, which never frees it.
    explicit FixedSource(std::optional<PublishedRelease> release, int *asked)
        : m_release(std::move(release)), m_asked(asked)
    {
    }
    // The counter goes up before the result is returned, so an empty release is counted too; the
    // coroutine finishes without suspending.
    QCoro::Task<std::optional<PublishedRelease>> newestRelease() override
    {
        ++*m_asked;
        co_return m_release;
    }

private:
    std::optional<PublishedRelease> m_release;
    int *m_asked;
};

// The fixed instant each test starts from; `init` sets the clock to it, and the interval rows
// count their hours back from it.
const QDateTime kNow = QDateTime(QDate(2026, 12, 15), QTime(12, 0));

} // namespace

class TstUpdatePrompt : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Each dialog the prompt asked to show, in order; a test calls its `update` or `ignore` to act
    // as the user.
    QList<UpdatePrompt::Dialog> m_shown;
    // URLs handed to the opener, which a shown dialog's `update` fills.
    QList<QUrl> m_opened;
    // Source requests across every prompt built in one test; `init` resets it to zero.
    int m_asked = 0;

    // Each call builds a new prompt for installed version "1.2.0+7", which stands for a new
    // process start: the clock and the stored preferences carry over, but the prompt's own
    // once-per-process state does not.
    std::unique_ptr<UpdatePrompt> prompt(const QString &version, const QString &language = "en")
    {
        auto source = std::make_unique<FixedSource>(
            PublishedRelease{version, QStringLiteral("Notes."), QUrl("https://update.example/app.apk")},
            &m_asked);
        return std::make_unique<UpdatePrompt>(
            std::move(source), QStringLiteral("1.2.0+7"), language,
            [this](const UpdatePrompt::Dialog &d) { m_shown.append(d); },
            [this](const QUrl &url) { m_opened.append(url); });
    }

private Q_SLOTS:
    // Test mode keeps standard locations apart from the user's, and preferences go to a file in
    // the temporary directory, so stored ignore and last-shown values never reach real settings.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini"))));
    }

    // Clears both stored keys and resets the clock, so no row sees an ignored version or last
    // showing left by another.
    void init()
    {
        testsupport::setClock(kNow);
        Preferences::instance().remove(UpdatePrompt::kIgnoredVersionKey);
        Preferences::instance().remove(UpdatePrompt::kLastShownKey);
        m_shown.clear();
        m_opened.clear();
        m_asked = 0;
    }

    // Clears the fixed clock and uninstalls the preferences before the temporary directory goes.
    void cleanupTestCase()
    {
        testsupport::setClock(std::nullopt);
        Preferences::install(nullptr);
    }

    // `sign` is the expected sign of the result: 10 against 9 compares as numbers, a missing part
    // counts as 0, and "+7" or "(9)" after the numbers is not compared.
    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("numeric, not textual") << "1.10.0" << "1.9.3" << 1;
        QTest::newRow("missing parts are zero") << "1.2" << "1.2.0" << 0;
        QTest::newRow("build suffix ignored") << "1.2.0+7" << "1.2.0(9)" << 0;
        QTest::newRow("older") << "1.1.9" << "1.2" << -1;
    }

    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int result = UpdatePrompt::compareVersions(a, b);
        // Folds any result into -1, 0 or 1, e.g. 7 gives 1 - 0 = 1, so only the sign of
        // `compareVersions` is checked.
        QCOMPARE((result > 0) - (result < 0), sign);
    }

    void shouldPrompt_data()
    {
        QTest::addColumn<QString>("published");
        QTest::addColumn<QVariant>("ignored");
        // The 71 and 72 rows pin the wait at 72 hours, with a showing exactly 72 hours old allowed
        // again.
        QTest::addColumn<qint64>("shownHoursAgo"); // -1: never shown
        QTest::addColumn<bool>("prompts");
        QTest::newRow("newer, never shown") << "1.3.0" << QVariant() << qint64(-1) << true;
        QTest::newRow("same version") << "1.2.0" << QVariant() << qint64(-1) << false;
        QTest::newRow("older version") << "1.1.0" << QVariant() << qint64(-1) << false;
        QTest::newRow("ignored version") << "1.3.0" << QVariant("1.3.0") << qint64(-1) << false;
        // An ignore holds for one version only: 1.3.0 ignored still lets 1.3.1 prompt.
        QTest::newRow("another version was ignored") << "1.3.1" << QVariant("1.3.0") << qint64(-1) << true;
        QTest::newRow("shown 71 hours ago") << "1.3.0" << QVariant() << qint64(71) << false;
        QTest::newRow("shown 72 hours ago") << "1.3.0" << QVariant() << qint64(72) << true;
    }

    void shouldPrompt()
    {
        QFETCH(QString, published);
        QFETCH(QVariant, ignored);
        QFETCH(qint64, shownHoursAgo);
        QFETCH(bool, prompts);
        // An invalid QVariant in a row means no version was ever ignored.
        const std::optional<QString> ignoredVersion =
            ignored.isValid() ? std::optional<QString>(ignored.toString()) : std::nullopt;
        // For 72 hours this is kNow.addSecs(-259200); -1 means no earlier showing.
        const std::optional<QDateTime> shown =
            shownHoursAgo < 0 ? std::nullopt : std::optional<QDateTime>(kNow.addSecs(-3600 * shownHoursAgo));
        // Only the version decides here, so the notes and link stay empty.
        QCOMPARE(UpdatePrompt::shouldPrompt({published, {}, {}}, QStringLiteral("1.2.0+7"),
                                            ignoredVersion, shown, kNow),
                 prompts);
    }

    // A second `checkOnce` on the same prompt neither asks the source nor shows again; the text
    // names both the offered and the installed version.
    void checksOncePerProcessAndWaitsThreeDays()
    {
        auto first = prompt("1.3.0");
        runTask(first->checkOnce());
        runTask(first->checkOnce());
        QCOMPARE(m_asked, 1);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().releaseNotesLabel, QStringLiteral("Release Notes:"));
        QVERIFY(m_shown.first().text.contains("1.3.0"));
        QVERIFY(m_shown.first().text.contains("1.2.0"));
        m_shown.first().update();
        QCOMPARE(m_opened, QList<QUrl>{QUrl("https://update.example/app.apk")});

        // The next start within three days asks again but shows nothing.
        testsupport::advanceClock(2 * 24 * 3600 * 1000LL);
        // A new prompt two days later asks the source again but shows nothing, since the last
        // showing is under 72 hours old.
        runTask(prompt("1.3.0")->checkOnce());
        QCOMPARE(m_shown.size(), 1);
        // One more day makes 72 hours, so the next start shows the dialog again.
        testsupport::advanceClock(24 * 3600 * 1000LL);
        runTask(prompt("1.3.0")->checkOnce());
        QCOMPARE(m_shown.size(), 2);
    }

    void ignoreSilencesOnlyThatVersion()
    {
        // "zh" picks the Chinese release-notes label.
        auto first = prompt("1.3.0", "zh");
        runTask(first->checkOnce());
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().releaseNotesLabel, QStringLiteral("更新日志："));
        // Stores 1.3.0 as ignored, which holds even after the four days below, well past the wait.
        m_shown.first().ignore();
        testsupport::advanceClock(4 * 24 * 3600 * 1000LL);
        runTask(prompt("1.3.0")->checkOnce());
        QCOMPARE(m_shown.size(), 1);
        // A different, newer version is still offered.
        runTask(prompt("1.4.0")->checkOnce());
        QCOMPARE(m_shown.size(), 2);
    }

    void promptWithoutItsOwnPresentationDrawsTheInstalledOne()
    {
        // A prompt built without callbacks, which then uses the presentation installed through the
        // static `setPresentation`.
        auto bare = [this] {
            return std::make_unique<UpdatePrompt>(
                std::make_unique<FixedSource>(
                    PublishedRelease{QStringLiteral("1.3.0"), {}, QUrl("https://update.example/app.apk")}, &m_asked),
                QStringLiteral("1.2.0+7"), QStringLiteral("en"));
        };
        UpdatePrompt::setPresentation([this](const UpdatePrompt::Dialog &d) { m_shown.append(d); },
                                      [this](const QUrl &url) { m_opened.append(url); });
        runTask(bare()->checkOnce());
        QCOMPARE(m_shown.size(), 1);
        m_shown.first().update();
        QCOMPARE(m_opened, QList<QUrl>{QUrl("https://update.example/app.apk")});

        // Nothing installed: nothing to draw with, and nothing breaks.
        UpdatePrompt::setPresentation({}, {});
        // Removes the last showing so the three-day wait cannot hide this check; any silence then
        // comes from the empty presentation alone.
        Preferences::instance().remove(UpdatePrompt::kLastShownKey);
        runTask(bare()->checkOnce());
        QCOMPARE(m_shown.size(), 1);
    }

    // Off mobile the shared instance has no source, and a check stores no last-shown time.
    void desktopHasNoPrompt()
    {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
        QSKIP("a mobile platform");
#endif
        QVERIFY(!UpdatePrompt::instance().hasSource());
        runTask(UpdatePrompt::instance().checkOnce());
        QVERIFY(!Preferences::instance().contains(UpdatePrompt::kLastShownKey));
    }

    void appcastOffersTheNewestItemOfItsSystem()
    {
        // For the system named by `kOs`, 1.10.0 wins over 1.4.0 by numeric comparison, and the
        // windows item plays no part; a system with no items, or a cut-off feed, gives nothing.
        const auto release = AppcastUpdateSource::parse(kAppcast, AppcastUpdateSource::kOs);
        QVERIFY(release);
        QCOMPARE(release->version, QStringLiteral("1.10.0"));
        QCOMPARE(release->releaseNotes, QStringLiteral("Wordbooks by e-mail."));
        QCOMPARE(release->link, QUrl("https://update.example/app-1.10.0.apk"));
        QCOMPARE(AppcastUpdateSource::parse(kAppcast, "ios"), std::nullopt);
        QCOMPARE(AppcastUpdateSource::parse("<rss><channel><item>", "android"), std::nullopt);
    }

    void storeLookupHasFixedNotes()
    {
        // The version comes from the first result, and the notes are a fixed text because the
        // reply carries none; empty results or text that is not JSON give nothing.
        const auto release = AppStoreUpdateSource::parse(kStoreLookup);
        QVERIFY(release);
        QCOMPARE(release->version, QStringLiteral("1.6.2"));
        QCOMPARE(release->releaseNotes, QStringLiteral("Minor updates and improvements."));
        QCOMPARE(AppStoreUpdateSource::parse("{\"results\":[]}"), std::nullopt);
        QCOMPARE(AppStoreUpdateSource::parse("not json"), std::nullopt);
    }
};

QTEST_MAIN(TstUpdatePrompt)
#include "tst_update_prompt.moc"
