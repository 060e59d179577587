/*
 * Runs the catalog generator as a separate process on catalogs written to a temporary directory,
 * then checks its exit code, its standard error and the header it writes. Each broken case pairs
 * an English and a German catalog and expects exit code 1, a fragment of the message on standard
 * error and no header at all. The good case expects exit code 0 and particular property and method
 * declarations in the generated header.
 */
#include <QtTest>

// The generator is the only reader of the catalog files: a broken catalog must stop the build with
// a message that names the fault, never produce accessors.
class TestMsggen : public QObject
{
    Q_OBJECT

    struct Run
    {
        // Stays -1 when the directory, a file or the process fails before an exit, so a comparison
        // with either 1 or 0 then fails.
        int exitCode = -1;
        QString errors;
        QString header;
    };

    // The first argument is the output directory, followed by one path per catalog in the given
    // order; the directory and its contents are removed when dir goes out of scope at any return.
    Run run(const QList<QPair<QString, QByteArray>> &catalogs)
    {
        Run result;
        QTemporaryDir dir;
        if (!dir.isValid())
            return result;
        QStringList args{dir.filePath("out")};
        for (const auto &[name, content] : catalogs) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly))
                return result;
            file.write(content);
            args << file.fileName();
        }
        QProcess msggen;
        msggen.start(QStringLiteral(OV_MSGGEN), args);
        // A hang or a failed start within 30 seconds leaves exitCode at -1.
        if (!msggen.waitForFinished(30000))
            return result;
        result.exitCode = msggen.exitCode();
        result.errors = QString::fromUtf8(msggen.readAllStandardError());
        // An absent header leaves the field empty, which is what every broken case requires.
        QFile header(dir.filePath("out/i18n/s.h"));
        if (header.open(QIODevice::ReadOnly))
            result.header = QString::fromUtf8(header.readAll());
        return result;
    }

private Q_SLOTS:
    void rejectsBrokenCatalogs_data()
    {
        QTest::addColumn<QByteArray>("english");
        QTest::addColumn<QByteArray>("german");
        QTest::addColumn<QString>("error");
        const QByteArray good = "{\"and\": \"and\", \"cancel\": \"Cancel\"}";
        // English has 2 keys and German 1, so the count check must fire before any key is
        // compared.
        QTest::newRow("key missing") << good << QByteArray("{\"and\": \"und\"}") << "catalog de has 1 keys";
        // Same count but a different second key, reported with its position in the catalog.
        QTest::newRow("other key") << good << QByteArray("{\"and\": \"und\", \"close\": \"x\"}") << "key \"close\" at position 1";
        QTest::newRow("other order") << good << QByteArray("{\"cancel\": \"Abbrechen\", \"and\": \"und\"}") << "at position 0";
        QTest::newRow("empty text") << good << QByteArray("{\"and\": \"\", \"cancel\": \"Abbrechen\"}") << "text of \"and\" is empty";
        QTest::newRow("text not a string") << good << QByteArray("{\"and\": 1, \"cancel\": \"Abbrechen\"}") << "is not a string";
        QTest::newRow("not JSON") << good << QByteArray("{\"and\": ") << "not JSON";
        QTest::newRow("not an object") << good << QByteArray("[\"and\"]") << "one JSON object";
        // Both catalogs share the same order here, so only the sortedness check can fire.
        QTest::newRow("unsorted keys") << QByteArray("{\"cancel\": \"Cancel\", \"and\": \"and\"}")
                                       << QByteArray("{\"cancel\": \"Abbrechen\", \"and\": \"und\"}") << "sorted";
        QTest::newRow("key not a name") << QByteArray("{\"a-b\": \"x\"}") << QByteArray("{\"a-b\": \"y\"}") << "not a valid name";
    }
    void rejectsBrokenCatalogs()
    {
        QFETCH(QByteArray, english);
        QFETCH(QByteArray, german);
        QFETCH(QString, error);
        const Run result = run({{"messages_en.json", english}, {"messages_de.json", german}});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.errors.contains(error), qPrintable(result.errors));
        QVERIFY(result.header.isEmpty());
    }

    void keywordKeysKeepTheirQmlName()
    {
        // The escaped English text puts quotes and a newline inside a value, which the generator
        // must carry through into valid code.
        const Run result = run({{"messages_en.json", "{\"and\": \"and\", \"export\": \"Export\", \"zero\": \"0 \\\"q\\\"\\n\"}"},
                                {"messages_de.json", "{\"and\": \"und\", \"export\": \"Export\", \"zero\": \"null\"}"}});
        QCOMPARE(result.exitCode, 0);
        // "and" is an alternative token and "export" a keyword in C++, so the getter gets a
        // trailing underscore while the QML property keeps the key as its name; "zero" is an
        // ordinary name and keeps a plain getter.
        QVERIFY(result.header.contains("Q_PROPERTY(QString and READ and_ NOTIFY changed)"));
        QVERIFY(result.header.contains("Q_PROPERTY(QString export READ export_ NOTIFY changed)"));
        QVERIFY(result.header.contains("QString zero() const;"));
    }
};

QTEST_MAIN(TestMsggen)
#include "tst_msggen.moc"
