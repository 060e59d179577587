/*
 * Checks Preferences and AppPaths against a fresh temporary folder for each test. Stored values
 * must survive reopening the file, and the files and folders these classes create, or find already
 * left open, must end up readable by their owner only, even under a umask that lets group and
 * others read. init() installs a Preferences over prefs.ini in that folder, and cleanup()
 * uninstalls it before the folder is deleted. The last test expects a plain file standing where
 * the cache folder should be to give empty paths and a warning.
 */
#include "platform/app_paths.h"
#include "platform/message_capture.h"
#include "platform/preferences.h"

#include <QtTest>

#include <sys/stat.h>

namespace {
// QFile reports the User bits alongside the Owner bits for files the running user owns, so both
// sets are listed for the comparisons to match.
constexpr QFile::Permissions ownerOnly =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
    | QFile::ExeUser;
constexpr QFile::Permissions ownerReadWrite =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
// The mode an unprotected file gets: the owner can write, and group and others can read.
constexpr QFile::Permissions openToAll =
    ownerReadWrite | QFile::ReadGroup | QFile::ReadOther;
}

class TestAppStorage : public QObject
{
    Q_OBJECT

    // A fresh folder for every test.
    std::unique_ptr<QTemporaryDir> m_root;
    QTemporaryDir &dir() { return *m_root; }

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(dir().isValid());
        Preferences::install(std::make_unique<Preferences>(dir().filePath("prefs.ini")));
    }

    void cleanup()
    {
        // The store is uninstalled before its folder goes away, so nothing still refers to the
        // deleted file.
        Preferences::install(nullptr);
        m_root.reset();
    }

    void preferencesRoundTrip()
    {
        Preferences &prefs = Preferences::instance();
        // A missing key reads as nullopt for strings, and as false, or the given fallback, for
        // booleans.
        QCOMPARE(prefs.getString("CACHED_SELF_KEY"), std::nullopt);
        QVERIFY(!prefs.contains("202104TCAccepted"));
        QCOMPARE(prefs.getBool("202104TCAccepted"), false);
        QCOMPARE(prefs.getBool("202104TCAccepted", true), true);

        prefs.setString("CACHED_SELF_KEY", R"({"_id":"u1","name":"李 Müller"})");
        // An empty value still counts as stored: reopening gives the empty string, not the
        // "absent" fallback.
        prefs.setString("empty", QString());
        prefs.setBool("202104TCAccepted", true);

        // A fresh store over the same file sees what was written.
        prefs.sync();
        Preferences reopened(dir().filePath("prefs.ini"));
        QCOMPARE(reopened.getString("CACHED_SELF_KEY").value_or("absent"),
                 QString(R"({"_id":"u1","name":"李 Müller"})"));
        QCOMPARE(reopened.getString("empty").value_or("absent"), QString());
        QVERIFY(reopened.contains("202104TCAccepted"));
        QCOMPARE(reopened.getBool("202104TCAccepted"), true);

        prefs.remove("CACHED_SELF_KEY");
        QVERIFY(!prefs.contains("CACHED_SELF_KEY"));
        QCOMPARE(prefs.getString("CACHED_SELF_KEY"), std::nullopt);
    }

    void preferencesAreOwnerOnly_data()
    {
        QTest::addColumn<bool>("ownStore");
        QTest::addColumn<bool>("leftOpen");
        // ownStore uses the default constructor, which places the file under the redirected
        // QSettings path; otherwise the store is given open.ini directly. leftOpen creates the
        // folder and file beforehand with wide permissions and an old value.
        QTest::newRow("own store, first start") << true << false;
        QTest::newRow("own store left open by an earlier version") << true << true;
        QTest::newRow("given file") << false << false;
        QTest::newRow("given file left open") << false << true;
    }

    void preferencesAreOwnerOnly()
    {
        QFETCH(bool, ownStore);
        QFETCH(bool, leftOpen);
        // The usual umask: what is made without care is readable by everyone.
        const mode_t umaskBefore = umask(022);
        const auto restoreUmask = qScopeGuard([umaskBefore] { umask(umaskBefore); });
        // QSettings' native user path is moved into the temporary folder, so the own store's file
        // lands at config, then the organisation's folder, then the application's .conf.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir().filePath("config"));
        QCoreApplication::setOrganizationName("Orvane");
        QCoreApplication::setApplicationName("orvane-dict");
        const QString folder = ownStore ? dir().filePath("config/Orvane") : dir().path();
        const QString file = ownStore ? folder + "/orvane-dict.conf" : dir().filePath("open.ini");
        if (leftOpen) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, ownerOnly | QFile::ReadGroup | QFile::ExeGroup
                                                      | QFile::ReadOther | QFile::ExeOther));
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("[General]\nCACHED_SELF_KEY=old\n");
            old.close();
            QVERIFY(QFile::setPermissions(file, openToAll));
        }
        // Recorded so the test can show that a given file's folder is left exactly as it was.
        const QFile::Permissions folderBefore = QFile::permissions(folder);

        Preferences::install(ownStore ? std::make_unique<Preferences>()
                                      : std::make_unique<Preferences>(file));
        Preferences &prefs = Preferences::instance();
        // The existing value is still read, so tightening the permissions keeps the file's
        // contents.
        QCOMPARE(prefs.getString("CACHED_SELF_KEY"), leftOpen ? std::optional<QString>("old") : std::nullopt);
        // Written again and again, the file stays closed.
        for (const char *value : {R"({"email":"anna@example.de"})", R"({"email":"berg@example.de"})"}) {
            prefs.setString("CACHED_SELF_KEY", value);
            prefs.sync();
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
            QCOMPARE(QFile::permissions(file), ownerReadWrite);
        }
        // Only the store's own organisation folder is tightened; the folder holding a given file
        // is not changed.
        QCOMPARE(QFile::permissions(folder), ownStore ? ownerOnly : folderBefore);
    }

    void foldersAreOwnerOnly()
    {
        // A folder left open to others is closed on first use.
        QVERIFY(QDir().mkpath(dir().filePath("cache")));
        QFile::setPermissions(dir().filePath("cache"), ownerOnly | QFile::ReadOther
                                                           | QFile::ExeOther | QFile::ReadGroup);

        // With an explicit root, cacheDir is the cleaned root/cache and temporaryDir is a folder
        // inside it; both are expected to be owner-only.
        const AppPaths paths(dir().path());
        const QString cache = paths.cacheDir();
        const QString temporary = paths.temporaryDir();
        QCOMPARE(cache, QDir::cleanPath(dir().filePath("cache")));
        QVERIFY(temporary.startsWith(cache + '/'));
        for (const QString &path : {cache, temporary}) {
            QVERIFY2(QFileInfo(path).isDir(), qPrintable(path));
            QCOMPARE(QFile::permissions(path), ownerOnly);
        }
    }

    // The platform's locations put the organisation's folder above the application's: it holds
    // nothing else, so it is closed too, also when an earlier version left it open.
    void platformFoldersAreOwnerOnlyUpToTheOrganisation_data()
    {
        QTest::addColumn<bool>("leftOpen");
        QTest::newRow("made now") << false;
        QTest::newRow("left open before") << true;
    }
    void platformFoldersAreOwnerOnlyUpToTheOrganisation()
    {
        QFETCH(bool, leftOpen);
        // Both XDG variables point the platform locations into the temporary folder, and they are
        // unset again at the end.
        const QString cacheHome = dir().filePath("xdg-cache");
        const QString configHome = dir().filePath("xdg-config");
        qputenv("XDG_CACHE_HOME", cacheHome.toUtf8());
        qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
        QCoreApplication::setApplicationName(QStringLiteral("orvane-dict"));
        const QString organisations[] = {cacheHome + "/Orvane", configHome + "/Orvane"};
        if (leftOpen) {
            for (const QString &folder : organisations) {
                QVERIFY(QDir().mkpath(folder));
                QVERIFY(QFile::setPermissions(folder, ownerOnly | QFile::ReadOther | QFile::ExeOther));
            }
        }
        // The default AppPaths uses the platform locations, which put the application's folder
        // inside the organisation's.
        const AppPaths paths;
        QCOMPARE(paths.cacheDir(), cacheHome + "/Orvane/orvane-dict");
        QCOMPARE(paths.configDir(), configHome + "/Orvane/orvane-dict");
        for (const QString &folder : organisations) {
            QCOMPARE(QFile::permissions(folder), ownerOnly);
            QCOMPARE(QFile::permissions(folder + "/orvane-dict"), ownerOnly);
        }
        qunsetenv("XDG_CACHE_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    void fileInTheWayGivesNoFolder()
    {
        // A plain file named cache stops the cache folder from being created.
        QFile blocker(dir().filePath("cache"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        // The capture has to exist before AppPaths is built, since that is when the warning is
        // expected to be printed.
        MessageCapture capture;
        const AppPaths paths(dir().path());
        QCOMPARE(paths.cacheDir(), QString());
        QCOMPARE(paths.temporaryDir(), QString());
        QVERIFY(!capture.warnings().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAppStorage)
#include "tst_app_storage.moc"
