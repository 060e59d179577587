/*
 * Checks a StandinService that is created fresh for each test, reached through StandinClient on a
 * free local port. Each test exercises one area: answer keys, record shapes, built-in word and
 * form data, lookup, translation, account and token rules, wordbooks, id limits, scripted faults,
 * request recording, trace headers, data-set loading, and the standalone executable with TLS. init
 * gives the service a clock that reads the member now, so tests move time by assigning to it
 * instead of waiting. The helpers wrap common calls and return empty strings or objects when a
 * call fails.
 */
#include "standin_client.h"
#include "standin_service.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace json = boost::json;
using standin::Fault;
using standin::StandinService;

// Lets Fault be used as a QTest data column in scriptedFaults_data.
Q_DECLARE_METATYPE(standin::Fault)

namespace {

const QString kEmail = QStringLiteral("anna@example.org");
const QString kPass = QStringLiteral("Geheim-123");

// Both parse and as_object throw on bad input; the helper is used only with literal or test-built
// params that are JSON objects.
json::object obj(const QString &text)
{
    return json::parse(text.toStdString()).as_object();
}

// A null or non-string value gives an empty QString, so a null wordbook name or a missing id
// compares as empty.
QString str(const json::value &v)
{
    return v.is_string() ? QString::fromStdString(std::string(v.get_string())) : QString();
}

// Keeps record order, so a comparison checks both which bodies were kept and their order.
QList<QByteArray> rawBodies(const QList<standin::RecordedRequest> &requests)
{
    QList<QByteArray> out;
    for (const standin::RecordedRequest &r : requests)
        out.append(r.rawBody);
    return out;
}

// Lists keys in the object's insertion order, so comparisons with a QStringList also check key
// order.
QStringList keysOf(const json::object &o)
{
    QStringList keys;
    for (const auto &kv : o)
        keys.append(QString::fromStdString(std::string(kv.key())));
    return keys;
}

// Holds one entry with id k1 and tts id t-k1, one form list with the form Katzen, and one dezh
// table sentence. loadsAnotherDataSet and the executable test load it and then look for these
// values.
const char *kTinyDataSet = R"({
  "settings": {"global": {"entriesUpdatedAt": "2027-01-01T00:00:00.000Z"}},
  "entries": [
    {"w": "Katze", "_id": "k1", "ttsId": "t-k1", "pl": [{"POS": "NOUN", "gndr": "F", "formLex": "Katze__Subs",
      "eList": [{"cn": "猫", "sentList": [{"de": "Die Katze schläft.", "cn": "猫在睡觉。"}]}]}], "r": []}
  ],
  "forms": {"Katze__Subs": [{"w": "Katzen", "gndr": "F", "num": "P", "cas": "N"}]},
  "translations": {"dezh": {"Die Katze schläft.": "猫在睡觉。"}, "zhde": {}}
})";

} // namespace

class TestStandin : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StandinService> svc;
    std::unique_ptr<StandinClient> client;
    // Milliseconds that the service clock returns, starting at a fixed value. Tests add to it to
    // move time exactly; for example, tokensExpireAndRefresh sets it 1000 ms past issue to reach
    // an access token's expiry.
    qint64 now = 1'800'000'000'000;

    // A null anonymousId makes a new anonymous user each time, so a second call gives another
    // user; wordbookActions relies on that for its other-user check.
    QString anonymous(QString *uuid = nullptr, QString *refresh = nullptr)
    {
        const StandinReply r = client->call(QStringLiteral("auth.signInAnonymously"), obj(R"({"anonymousId": null})"));
        if (uuid)
            *uuid = r.text("uuid");
        if (refresh)
            *refresh = r.text("refresh_token");
        return r.text("access_token");
    }
    // Returns an empty token when sign-in is refused, because text reads nothing from a null data;
    // tests assert failure through isEmpty.
    QString signIn(const QString &email, const QString &pass, QString *refresh = nullptr)
    {
        json::object p{{"email", email.toStdString()}, {"pass", pass.toStdString()}};
        const StandinReply r = client->call(QStringLiteral("auth.signinEmailPassword"), p);
        if (refresh)
            *refresh = r.text("refresh_token");
        return r.text("access_token");
    }
    // Returns the data object of selfWithoutWordbookMap, which holds the user and settings
    // records.
    json::object self(const QString &token)
    {
        return client->call(QStringLiteral("user.selfWithoutWordbookMap"), {}, token).data();
    }
    // The default wordbook's id, then those created after it.
    QStringList wordbookIds(const QString &token)
    {
        QStringList ids;
        const StandinReply r = client->call(QStringLiteral("user.wordbook.fetchWordbooks"), obj(R"({"withWordMap": true})"), token);
        const json::array list = r.data()["wordbooks"].as_array();
        for (const json::value &wb : list)
            ids.append(str(wb.at("_id")));
        return ids;
    }

private Q_SLOTS:
    // The clock lambda captures this and reads now on each request. listen(0) picks a free port
    // and returns it, and zero means failure.
    void init()
    {
        svc = std::make_unique<StandinService>();
        svc->setClock([this] { return now; });
        QVERIFY(svc->listen(0) != 0);
        client = std::make_unique<StandinClient>(svc->url());
    }
    // The client goes first so no reply is left pending on a service that is already destroyed.
    void cleanup()
    {
        client.reset();
        svc.reset();
    }

    // $-placeholders in params are filled in by the test from the account it creates. session
    // picks the token sent, and an empty keys list means only the envelope is checked.
    void everyActionAnswersWithItsKeys_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("session");   // "", "user" or "anonymous"
        QTest::addColumn<QStringList>("keys");  // empty: any value
        const QStringList tokenKeys{"access_token", "access_token_expires_in", "refresh_token", "refresh_token_expires_in"};
        // Converts the const char* arguments into the QString and QStringList columns declared
        // above.
        auto row = [](const char *name, const char *action, const char *params, const char *session, QStringList keys) {
            QTest::newRow(name) << action << params << session << keys;
        };
        row("refreshToken", "auth.refreshToken", R"({"refreshToken": "$refresh"})", "", tokenKeys);
        row("signInAnonymously", "auth.signInAnonymously", R"({"anonymousId": null})", "", QStringList{"uuid"} + tokenKeys);
        row("signinEmailPassword", "auth.signinEmailPassword", R"({"email": "$email", "pass": "$pass"})", "", tokenKeys);
        row("signupEmailPassword", "auth.signupEmailPassword", R"({"email": "neu@example.org", "pass": "abcd1234"})", "", tokenKeys);
        row("signinSignupWithWX", "auth.signinSignupWithWX", R"({"code": "c0de42", "lang": "zh_CN", "country": "CN"})", "", tokenKeys);
        row("checkEmail", "auth.checkEmail", R"({"email": "$email"})", "", {"exists"});
        row("forgotPass", "auth.forgotPass", R"({"email": "$email"})", "", {"result"});
        row("selfWithoutWordbookMap", "user.selfWithoutWordbookMap", "{}", "user", {"user", "settings"});
        row("recordLookup", "user.recordLookup", R"({"deEntryId": "de0001", "from": "SEARCH"})", "user", {"user"});
        row("linkEmail", "user.linkEmail", R"({"email": "link@example.org", "pass": "abcd1234"})", "anonymous", {});
        row("updateEmail", "user.updateEmail", R"({"email": "anders@example.org"})", "user", {});
        row("deleteUser", "user.deleteUser", "{}", "user", {});
        row("contact", "user.contact", R"({"text": "Hallo"})", "user", {"result"});
        row("exportWordbook", "user.exportWordbook", R"({"email": "$email", "wordbookId": "$wb"})", "user", {"result"});
        row("fetchWordbooks", "user.wordbook.fetchWordbooks", R"({"withWordMap": true})", "user", {"wordbooks"});
        row("createWordbook", "user.wordbook.createWordbook", R"({"name": "Reise"})", "user", {"wordbooks"});
        row("renameWordbook", "user.wordbook.renameWordbook", R"({"wordbookId": "$wb2", "newName": "Neu"})", "user", {"wordbook"});
        row("removeWordbook", "user.wordbook.removeWordbook", R"({"wordbookId": "$wb2"})", "user", {"wordbooks"});
        row("addWordToWordbook", "user.wordbook.addWordToWordbook", R"({"wordId": "de0002", "wordbookToId": "$wb"})", "user", {"wordbook"});
        row("removeWordsFromWordbook", "user.wordbook.removeWordsFromWordbook", R"({"wordIds": ["de0001"], "wordbookFromId": "$wb"})", "user", {"wordbook"});
        row("moveWordsToWordbook", "user.wordbook.moveWordsToWordbook", R"({"wordIds": ["de0001"], "wordbookFromId": "$wb", "wordbookToId": "$wb2"})", "user", {"wordbooks"});
        row("lookup", "word.lookup", R"({"text": "geh"})", "user", {"result"});
        row("details", "word.details", R"({"deEntryId": "de0001"})", "user", {"word"});
        row("details by word", "word.details", R"({"word": "Häuser"})", "user", {"word"});
        row("wordsDetails", "word.wordsDetails", R"({"deEntryIds": ["de0001", "de0010"]})", "user", {"words"});
        row("forms", "word.forms", R"({"lex": "gehen__Verb"})", "user", {"result"});
        row("ttsUrl", "word.ttsUrl", R"({"ttsId": "tts0001"})", "user", {"ttsUrl"});
        row("dezh", "translate.dezh", R"({"de": "Guten Morgen"})", "user", {"zh"});
        row("zhde", "translate.zhde", R"({"zh": "早上好"})", "user", {"de"});
    }
    // Each row starts from a signed-in account with a second wordbook and de0001 in the default
    // one. With that data, the rename, remove, move and export rows have real targets.
    void everyActionAnswersWithItsKeys()
    {
        QFETCH(QString, action);
        QFETCH(QString, params);
        QFETCH(QString, session);
        QFETCH(QStringList, keys);

        QVERIFY(!svc->createAccount(kEmail, kPass).isEmpty());
        QString refresh;
        const QString userToken = signIn(kEmail, kPass, &refresh);
        QVERIFY(!userToken.isEmpty());
        client->call(QStringLiteral("user.wordbook.createWordbook"), obj(R"({"name": "Zweites"})"), userToken);
        const QStringList wbs = wordbookIds(userToken);
        QCOMPARE(wbs.size(), 2);
        client->call(QStringLiteral("user.wordbook.addWordToWordbook"),
                     obj(QStringLiteral(R"({"wordId": "de0001", "wordbookToId": "%1"})").arg(wbs[0])), userToken);

        // $wb2 is replaced before $wb: "$wb" is a prefix of "$wb2", so the other order would turn
        // "$wb2" into the first id followed by a stray 2.
        params.replace(QLatin1String("$refresh"), refresh).replace(QLatin1String("$email"), kEmail)
            .replace(QLatin1String("$pass"), kPass).replace(QLatin1String("$wb2"), wbs[1]).replace(QLatin1String("$wb"), wbs[0]);
        // A "user" row sends the e-mail account's token, an "anonymous" row a fresh anonymous one,
        // and any other row sends none.
        const QString token = session == QLatin1String("user") ? userToken
                              : session == QLatin1String("anonymous") ? anonymous() : QString();
        const StandinReply r = client->call(action, obj(params), token);

        QCOMPARE(r.status, 200);
        QVERIFY2(r.code().isEmpty(), qPrintable(r.code()));
        // as_object throws if the answer is not JSON, which fails the row before the key checks.
        const json::object &envelope = r.json.as_object();
        QVERIFY(envelope.at("requestId").is_string());
        QVERIFY(!envelope.at("data").is_null());
        const json::object data = r.data();
        for (const QString &key : keys) {
            const json::value *v = data.if_contains(key.toStdString());
            QVERIFY2(v && !v->is_null(), qPrintable(key));
            // Lifetimes must be positive integers, and tokens and uuid non-empty strings; other
            // listed keys only need to be present and not null.
            if (key.endsWith(QLatin1String("_expires_in")))
                QVERIFY2(v->is_int64() && v->get_int64() > 0, qPrintable(key));
            else if (key.endsWith(QLatin1String("_token")) || key == QLatin1String("uuid"))
                QVERIFY2(v->is_string() && !v->get_string().empty(), qPrintable(key));
        }
        // Every answered action, with or without a trace sent, carries an ov-trace header.
        QVERIFY(r.header("ov-trace").has_value());
    }

    // The records the application reads, checked for their keys and kinds.
    void repliesHaveTheRecordShapes()
    {
        const QString token = anonymous();
        const json::object word = client->call(QStringLiteral("word.details"), obj(R"({"deEntryId": "de0010"})"), token).data()["word"].as_object();
        QCOMPARE(str(word.at("w")), QStringLiteral("Haus"));
        QCOMPARE(str(word.at("plform")), QStringLiteral("Häuser"));
        const json::object &noun = word.at("pl").as_array().at(0).as_object();
        QCOMPARE(str(noun.at("POS")), QStringLiteral("NOUN"));
        QCOMPARE(str(noun.at("gndr")), QStringLiteral("N"));
        const json::object &sense = noun.at("eList").as_array().at(0).as_object();
        QVERIFY(sense.at("cn").is_string());
        QVERIFY(sense.at("sentList").as_array().at(0).as_object().at("de").is_string());
        QVERIFY(word.at("r").as_array().at(0).as_object().contains("cn"));

        const json::object me = self(token)["user"].as_object();
        // keysOf keeps order, so this asserts both the set of keys and their order in the user
        // record; an anonymous user has an empty auth object.
        QCOMPARE(keysOf(me), (QStringList{"_id", "lookups", "wordbookMap", "auth"}));
        QVERIFY(me.at("auth").as_object().empty());

        const json::object wb = client->call(QStringLiteral("user.wordbook.fetchWordbooks"), obj(R"({"withWordMap": true})"), token)
                                    .data()["wordbooks"].as_array().at(0).as_object();
        QCOMPARE(keysOf(wb), (QStringList{"_id", "name", "createdAt", "updatedAt", "wordMap"}));
        QVERIFY(wb.at("name").is_null());   // the default wordbook has no name
        QVERIFY(QDateTime::fromString(str(wb.at("createdAt")), Qt::ISODateWithMs).isValid());

        // The default entriesUpdatedAt is read first, then setEntriesUpdatedAt changes what the
        // next reply reports.
        QCOMPARE(str(self(token)["settings"].at("global").at("entriesUpdatedAt")), QStringLiteral("2026-12-01T00:00:00.000Z"));
        svc->setEntriesUpdatedAt(QStringLiteral("2027-02-02T00:00:00.000Z"));
        QCOMPARE(str(self(token)["settings"].at("global").at("entriesUpdatedAt")), QStringLiteral("2027-02-02T00:00:00.000Z"));
    }

    // Every lexeme a part of speech names has forms, and every form attribute is a text.
    void builtInFormsAreComplete()
    {
        const QString token = anonymous();
        int lexemes = 0;
        for (const char *text : {"gehen", "machen", "lernen", "aufstehen", "schön", "gut", "Haus", "Frau", "Mann"}) {
            const json::object word = client->call(QStringLiteral("word.details"), json::object{{"word", text}}, token)
                                          .data()["word"].as_object();
            for (const json::value &pos : word.at("pl").as_array()) {
                const json::value *formLex = pos.as_object().if_contains("formLex");
                if (!formLex)
                    continue;
                for (const QString &lex : str(*formLex).split(QStringLiteral(" | "))) {
                    ++lexemes;
                    const json::array forms = client->call(QStringLiteral("word.forms"), json::object{{"lex", lex.toStdString()}}, token)
                                                  .data()["result"].as_array();
                    QVERIFY2(!forms.empty(), qPrintable(lex));
                    for (const json::value &f : forms) {
                        for (const auto &attr : f.as_object())
                            QVERIFY2(attr.value().is_string(), qPrintable(lex));
                    }
                }
            }
        }
        // Nine lexemes across the nine words; adding or removing a form list in the built-in data
        // changes this count.
        QCOMPARE(lexemes, 9);

        const json::array gehen = client->call(QStringLiteral("word.forms"), obj(R"({"lex": "gehen__Verb"})"), token).data()["result"].as_array();
        // True when some form holds every key and value of want; extra attributes in the form are
        // ignored, so a want object only needs the fields under test.
        auto has = [&](const json::object &want) {
            return std::any_of(gehen.begin(), gehen.end(), [&](const json::value &f) {
                return std::all_of(want.begin(), want.end(), [&](const auto &kv) {
                    const json::value *v = f.as_object().if_contains(kv.key());
                    return v && *v == kv.value();
                });
            });
        };
        QVERIFY(has(obj(R"({"w": "ging", "tns": "Past", "mood": "Indicative", "prn": "First", "num": "S", "hnsatz": "Haupt"})")));
        QVERIFY(has(obj(R"({"w": "bin gegangen", "tns": "Perfect", "prn": "First", "num": "S"})")));
        QVERIFY(has(obj(R"({"w": "geh", "mood": "Imperative", "prn": "Second", "num": "S"})")));
    }

    // expectedFirst lists only the leading results. The prefix row expects data order rather than
    // sorted order, and an empty list means no results at all.
    void lookupMatches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expectedFirst");
        QTest::newRow("exact headword first") << "gut" << QStringList{"gut"};
        QTest::newRow("prefix, data order") << "sch" << QStringList{"Schule", "schön", "schnell"};
        QTest::newRow("upper case typed") << "HAUS" << QStringList{"Haus"};
        QTest::newRow("inflected form") << "ging" << QStringList{"gehen"};
        QTest::newRow("Chinese explanation") << "学习" << QStringList{"lernen"};
        QTest::newRow("empty") << "  " << QStringList{};
        QTest::newRow("nothing") << "xyzzy" << QStringList{};
    }
    void lookupMatches()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expectedFirst);
        const StandinReply r = client->call(QStringLiteral("word.lookup"), json::object{{"text", text.toStdString()}}, anonymous());
        QStringList heads;
        const json::array result = r.data()["result"].as_array();
        for (const json::value &w : result)
            heads.append(str(w.at("w")));
        // mid(0, n) compares only the first n heads; for an empty expectation that comparison
        // always passes, so the next check requires an empty result.
        QCOMPARE(heads.mid(0, expectedFirst.size()), expectedFirst);
        if (expectedFirst.isEmpty())
            QVERIFY(heads.isEmpty());
    }

    // Unknown ids give WORD_NOT_FOUND for details. wordsDetails drops unknown ids and keeps
    // request order, so de0002, nope, de0001 gives two words starting with de0002. A null ttsId
    // gives a null URL, not an error.
    void detailsAndTtsOfUnknownIds()
    {
        const QString token = anonymous();
        QCOMPARE(client->call(QStringLiteral("word.details"), obj(R"({"deEntryId": "nope"})"), token).code(), QStringLiteral("WORD_NOT_FOUND"));
        QCOMPARE(client->call(QStringLiteral("word.details"), obj(R"({"word": "Nichtwort"})"), token).code(), QStringLiteral("WORD_NOT_FOUND"));
        const json::object words = client->call(QStringLiteral("word.wordsDetails"), obj(R"({"deEntryIds": ["de0002", "nope", "de0001"]})"), token).data();
        QCOMPARE(words.at("words").as_array().size(), 2u);
        QCOMPARE(str(words.at("words").as_array().at(0).at("_id")), QStringLiteral("de0002"));
        QVERIFY(client->call(QStringLiteral("word.ttsUrl"), obj(R"({"ttsId": null})"), token).data().at("ttsUrl").is_null());
    }

    // The URL must point into this service's /tts/ path. The body must start with RIFF and hold
    // WAVEfmt at offset 8, with over 1000 bytes. An unknown file gets 404, and a static page under
    // /stac/ is served.
    void servesPronunciationAudio()
    {
        const QString url = client->call(QStringLiteral("word.ttsUrl"), obj(R"({"ttsId": "tts0010"})"), anonymous()).text("ttsUrl");
        QVERIFY(url.startsWith(svc->url() + QStringLiteral("/tts/")));
        const StandinReply audio = client->get(url);
        QCOMPARE(audio.status, 200);
        QCOMPARE(audio.header("content-type").value_or(QByteArray()), QByteArray("audio/wav"));
        QVERIFY(audio.body.startsWith("RIFF"));
        QCOMPARE(audio.body.mid(8, 8), QByteArray("WAVEfmt "));
        QVERIFY(audio.body.size() > 1000);
        QCOMPARE(client->get(svc->url() + QStringLiteral("/tts/unknown.wav")).status, 404);
        QCOMPARE(client->get(svc->url() + QStringLiteral("/stac/tc_privacy_zh.html")).status, 200);
    }

    // The table rows show that matching ignores case, repeated spaces and trailing punctuation;
    // texts not in the table are translated word by word.
    void translates_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("de table") << "translate.dezh" << "de" << "Wie geht es dir?" << "你好吗？";
        QTest::newRow("de table, case and punctuation") << "translate.dezh" << "de" << "  guten   MORGEN! " << "早上好";
        QTest::newRow("de word by word") << "translate.dezh" << "de" << "Haus und Buch" << "房子和书";
        QTest::newRow("zh table") << "translate.zhde" << "zh" << "我在学德语。" << "Ich lerne Deutsch.";
        QTest::newRow("zh word by word") << "translate.zhde" << "zh" << "学习" << "lernen";
    }
    void translates()
    {
        QFETCH(QString, action);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The answer uses the other language as its key: a de request is answered under zh, and a
        // zh request under de.
        const QString replyKey = key == QLatin1String("de") ? QStringLiteral("zh") : QStringLiteral("de");
        const StandinReply r = client->call(action, json::object{{key.toStdString(), text.toStdString()}}, anonymous());
        QCOMPARE(r.text(replyKey.toLatin1().constData()), expected);
    }

    void accountErrorCodes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("code");
        auto row = [](const char *name, const char *action, const char *params, const char *session, const char *code) {
            QTest::newRow(name) << action << params << session << code;
        };
        row("sign-in, wrong password", "auth.signinEmailPassword", R"({"email": "anna@example.org", "pass": "Falsch-123"})", "", "INVALID_USER_PASS");
        row("sign-in, unknown address", "auth.signinEmailPassword", R"({"email": "wer@example.org", "pass": "Geheim-123"})", "", "INVALID_USER_PASS");
        row("sign-in, suspended", "auth.signinEmailPassword", R"({"email": "gesperrt@example.org", "pass": "Geheim-123"})", "", "INVALID_USER");
        row("sign-up, address taken in other case", "auth.signupEmailPassword", R"({"email": " Anna@Example.ORG", "pass": "abcd1234"})", "", "EMAIL_TAKEN");
        row("sign-up, password too short", "auth.signupEmailPassword", R"({"email": "neu@example.org", "pass": "abc123"})", "", "INVALID_PARAMS");
        row("sign-up, no domain dot", "auth.signupEmailPassword", R"({"email": "neu@example", "pass": "abcd1234"})", "", "INVALID_PARAMS");
        row("forgot password, unknown", "auth.forgotPass", R"({"email": "wer@example.org"})", "", "NO_USER_FOUND");
        row("forgot password, suspended", "auth.forgotPass", R"({"email": "gesperrt@example.org"})", "", "INVALID_USER");
        row("export, unknown address", "user.exportWordbook", R"({"email": "wer@example.org", "wordbookId": "$wb"})", "user", "NO_USER_FOUND");
        row("export, suspended address", "user.exportWordbook", R"({"email": "gesperrt@example.org", "wordbookId": "$wb"})", "user", "INVALID_USER");
        row("link, address taken", "user.linkEmail", R"({"email": "anna@example.org", "pass": "abcd1234"})", "anonymous", "EMAIL_TAKEN");
        row("link, already linked", "user.linkEmail", R"({"email": "frei@example.org", "pass": "abcd1234"})", "user", "EMAIL_ALREADY_LINKED");
        row("update, address taken", "user.updateEmail", R"({"email": "gesperrt@example.org"})", "user", "EMAIL_TAKEN");
        row("update, nothing linked", "user.updateEmail", R"({"email": "frei@example.org"})", "anonymous", "NO_EMAIL_LINKED");
        row("unknown action", "user.fly", "{}", "user", "ACTION_NOT_FOUND");
    }
    // Every row sets up anna as a normal account and gesperrt as a suspended one before the call.
    void accountErrorCodes()
    {
        QFETCH(QString, action);
        QFETCH(QString, params);
        QFETCH(QString, session);
        QFETCH(QString, code);
        QVERIFY(!svc->createAccount(kEmail, kPass).isEmpty());
        QVERIFY(!svc->createAccount(QStringLiteral("gesperrt@example.org"), kPass).isEmpty());
        svc->setSuspended(QStringLiteral("gesperrt@example.org"), true);
        const QString userToken = signIn(kEmail, kPass);
        // value(0) yields an empty string if the user has no wordbooks, which keeps the replace
        // from throwing.
        params.replace(QLatin1String("$wb"), wordbookIds(userToken).value(0));
        const QString token = session == QLatin1String("user") ? userToken
                              : session == QLatin1String("anonymous") ? anonymous() : QString();
        const StandinReply r = client->call(action, obj(params), token);
        // Error answers carry null data and a string error_message next to the code.
        QCOMPARE(r.code(), code);
        QVERIFY(r.json.as_object().at("data").is_null());
        QVERIFY(r.json.as_object().at("error_message").is_string());
    }

    void signUpSignInAndTheUserRecord()
    {
        const json::object up = client->call(QStringLiteral("auth.signupEmailPassword"), obj(R"({"email": "Neu@Example.org", "pass": "abcd1234"})")).data();
        const QString upToken = str(up.at("access_token"));
        QCOMPARE(str(self(upToken)["user"].at("auth").at("emailpass").at("email")), QStringLiteral("neu@example.org"));
        QVERIFY(client->call(QStringLiteral("auth.checkEmail"), obj(R"({"email": "NEU@example.org"})")).data().at("exists").as_bool());
        QVERIFY(!client->call(QStringLiteral("auth.checkEmail"), obj(R"({"email": "other@example.org"})")).data().at("exists").as_bool());

        // A later sign-in issues a different token for the same user _id.
        const QString inToken = signIn(QStringLiteral("neu@example.org"), QStringLiteral("abcd1234"));
        QVERIFY(!inToken.isEmpty());
        QVERIFY(inToken != upToken);
        QCOMPARE(self(inToken)["user"].at("_id"), self(upToken)["user"].at("_id"));
        // Passwords are case-sensitive.
        QVERIFY(signIn(QStringLiteral("neu@example.org"), QStringLiteral("ABCD1234")).isEmpty());
        // The password never travels back in any record.
        QVERIFY(!client->call(QStringLiteral("user.selfWithoutWordbookMap"), {}, inToken).body.contains("abcd1234"));

        // forgotPass queues a mail in the service outbox addressed to the account, and its body
        // must not contain the password.
        QCOMPARE(client->call(QStringLiteral("auth.forgotPass"), obj(R"({"email": "neu@example.org"})")).text("result"), QStringLiteral("QUEUED"));
        QCOMPARE(svc->outbox().last().to, QStringLiteral("neu@example.org"));
        QVERIFY(!svc->outbox().last().body.contains(QStringLiteral("abcd1234")));
    }

    // Sign-up and WeChat take the anonymous user's record along only when its refresh token
    // proves the anonymous id.
    void signUpKeepsTheAnonymousRecord_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("proof");
        QTest::newRow("e-mail, proven") << "auth.signupEmailPassword" << true;
        QTest::newRow("e-mail, id alone") << "auth.signupEmailPassword" << false;
        QTest::newRow("WeChat, proven") << "auth.signinSignupWithWX" << true;
        QTest::newRow("WeChat, id alone") << "auth.signinSignupWithWX" << false;
    }
    // p carries both the e-mail fields and the WeChat fields, so the same params serve either
    // action. With proof the new account keeps the anonymous uuid as its _id and its one recorded
    // lookup; without proof it is a fresh record with zero lookups.
    void signUpKeepsTheAnonymousRecord()
    {
        QFETCH(QString, action);
        QFETCH(bool, proof);
        QString uuid;
        QString refresh;
        const QString anonToken = anonymous(&uuid, &refresh);
        client->call(QStringLiteral("user.recordLookup"), obj(R"({"deEntryId": "de0003", "from": "SEARCH"})"), anonToken);

        json::object p = obj(R"({"email": "neu@example.org", "pass": "abcd1234", "code": "wxcode7", "lang": "zh_CN", "country": "CN"})");
        p["anonymousId"] = uuid.toStdString();
        p["refreshToken"] = proof ? refresh.toStdString() : std::string("forged");
        const StandinReply r = client->call(action, p);
        QVERIFY2(r.code().isEmpty(), qPrintable(r.code()));
        const json::object me = self(r.text("access_token"))["user"].as_object();
        QCOMPARE(str(me.at("_id")) == uuid, proof);
        QCOMPARE(me.at("lookups").as_array().size(), proof ? 1u : 0u);
        QVERIFY(!me.at("auth").as_object().empty());
        // A record that has signed up is no longer reachable as an anonymous one.
        const StandinReply again = client->call(QStringLiteral("auth.signInAnonymously"), json::object{{"anonymousId", uuid.toStdString()}});
        // Signing in again with the uuid returns that uuid only when the record was not taken
        // over, that is, for the forged rows.
        QCOMPARE(again.text("uuid") == uuid, !proof);
    }

    // An anonymousId that the service knows returns the same uuid and user; an unknown id gives a
    // new uuid.
    void anonymousIdSignsInTheSameUser()
    {
        QString uuid;
        anonymous(&uuid);
        const StandinReply r = client->call(QStringLiteral("auth.signInAnonymously"), json::object{{"anonymousId", uuid.toStdString()}});
        QCOMPARE(r.text("uuid"), uuid);
        QCOMPARE(str(self(r.text("access_token"))["user"].at("_id")), uuid);
        QVERIFY(client->call(QStringLiteral("auth.signInAnonymously"), obj(R"({"anonymousId": "unknown"})")).text("uuid") != uuid);
    }

    // Access tokens last 1000 ms and refresh tokens 5000 ms. At issued + 999 the access token
    // works; at issued + 1000 it is invalid.
    void tokensExpireAndRefresh()
    {
        svc->setTokenLifetimes(1000, 5000);
        QString uuid;
        QString refresh;
        const QString access = anonymous(&uuid, &refresh);
        const qint64 issued = now;

        now = issued + 999;
        QVERIFY(client->call(QStringLiteral("word.lookup"), obj(R"({"text": "gut"})"), access).code().isEmpty());
        now = issued + 1000;   // expired at the instant of its expiry
        QCOMPARE(client->call(QStringLiteral("word.lookup"), obj(R"({"text": "gut"})"), access).code(), QStringLiteral("TOKEN_INVALID"));
        QCOMPARE(client->call(QStringLiteral("user.selfWithoutWordbookMap"), {}, access).code(), QStringLiteral("TOKEN_INVALID"));

        json::object p{{"refreshToken", refresh.toStdString()}, {"anonymousId", uuid.toStdString()}};
        const StandinReply renewed = client->call(QStringLiteral("auth.refreshToken"), p);
        QVERIFY2(renewed.code().isEmpty(), qPrintable(renewed.code()));
        // The refresh happens at issued + 1000, so the new access token gets 1000 ms again while
        // the refresh token reports 5000 - 1000 = 4000 ms left.
        QCOMPARE(renewed.data().at("access_token_expires_in").as_int64(), 1000);
        QCOMPARE(renewed.data().at("refresh_token_expires_in").as_int64(), 4000);   // the refresh token keeps its expiry
        QVERIFY(client->call(QStringLiteral("word.lookup"), obj(R"({"text": "gut"})"), renewed.text("access_token")).code().isEmpty());

        // A refresh token presented with another anonymousId is refused, and so is one at issued +
        // 5000, its expiry instant.
        p["anonymousId"] = "someone-else";
        QCOMPARE(client->call(QStringLiteral("auth.refreshToken"), p).code(), QStringLiteral("REFRESH_TOKEN_INVALID"));
        p["anonymousId"] = uuid.toStdString();
        now = issued + 5000;
        QCOMPARE(client->call(QStringLiteral("auth.refreshToken"), p).code(), QStringLiteral("REFRESH_TOKEN_INVALID"));
        QCOMPARE(client->call(QStringLiteral("auth.refreshToken"), obj(R"({"refreshToken": "made-up"})")).code(), QStringLiteral("REFRESH_TOKEN_INVALID"));
    }

    // A missing or made-up token gives TOKEN_INVALID. After revokeAccessTokens the old access
    // token fails, but its refresh token still gets a working one, here without an anonymousId.
    void missingOrRevokedTokens()
    {
        QCOMPARE(client->call(QStringLiteral("word.lookup"), obj(R"({"text": "gut"})")).code(), QStringLiteral("TOKEN_INVALID"));
        QCOMPARE(client->call(QStringLiteral("user.wordbook.fetchWordbooks"), {}, QStringLiteral("made-up")).code(), QStringLiteral("TOKEN_INVALID"));
        QString refresh;
        const QString access = anonymous(nullptr, &refresh);
        svc->revokeAccessTokens();
        QCOMPARE(client->call(QStringLiteral("word.lookup"), obj(R"({"text": "gut"})"), access).code(), QStringLiteral("TOKEN_INVALID"));
        const StandinReply renewed = client->call(QStringLiteral("auth.refreshToken"), json::object{{"refreshToken", refresh.toStdString()}});
        QVERIFY(client->call(QStringLiteral("word.lookup"), obj(R"({"text": "gut"})"), renewed.text("access_token")).code().isEmpty());
    }

    // Deleting the user invalidates its access and refresh tokens and makes sign-in with the old
    // credentials fail.
    void deletedUserLosesItsSessions()
    {
        QVERIFY(!svc->createAccount(kEmail, kPass).isEmpty());
        QString refresh;
        const QString token = signIn(kEmail, kPass, &refresh);
        QVERIFY(client->call(QStringLiteral("user.deleteUser"), {}, token).code().isEmpty());
        QCOMPARE(client->call(QStringLiteral("user.selfWithoutWordbookMap"), {}, token).code(), QStringLiteral("TOKEN_INVALID"));
        QCOMPARE(client->call(QStringLiteral("auth.refreshToken"), json::object{{"refreshToken", refresh.toStdString()}}).code(),
                 QStringLiteral("REFRESH_TOKEN_INVALID"));
        QVERIFY(signIn(kEmail, kPass).isEmpty());
    }

    // Each lookup happens 1000 ms after the last one. The repeated de0001 is kept as its own
    // record, so three are stored, newest first.
    void lookupsAreRecordedNewestFirst()
    {
        const QString token = anonymous();
        const QStringList ids{"de0001", "de0010", "de0001"};
        for (const QString &id : ids) {
            now += 1000;
            const StandinReply r = client->call(QStringLiteral("user.recordLookup"),
                                                json::object{{"deEntryId", id.toStdString()}, {"from", "HISTORY"}}, token);
            QVERIFY2(r.code().isEmpty(), qPrintable(r.code()));
        }
        const json::array lookups = self(token)["user"].at("lookups").as_array();
        QCOMPARE(lookups.size(), 3u);
        QCOMPARE(str(lookups.at(0).at("deEntryId")), QStringLiteral("de0001"));
        QCOMPARE(str(lookups.at(1).at("deEntryId")), QStringLiteral("de0010"));
        QCOMPARE(str(lookups.at(0).at("from")), QStringLiteral("HISTORY"));
        // Text order of "at" is time order.
        QVERIFY(str(lookups.at(0).at("at")) > str(lookups.at(1).at("at")));
        // The newest "at" is an ISO time with milliseconds that parses back to exactly the current
        // clock value.
        QCOMPARE(QDateTime::fromString(str(lookups.at(0).at("at")), Qt::ISODateWithMs).toMSecsSinceEpoch(), now);
        QCOMPARE(client->call(QStringLiteral("user.recordLookup"), obj(R"({"deEntryId": "nope", "from": "SEARCH"})"), token).code(),
                 QStringLiteral("WORD_NOT_FOUND"));
    }

    // Creating a wordbook trims its name ("  Reise " becomes "Reise") and returns all wordbooks,
    // the default first and the new one second.
    void wordbookActions()
    {
        const QString token = anonymous();
        const QString def = wordbookIds(token).value(0);
        const json::array created = client->call(QStringLiteral("user.wordbook.createWordbook"), obj(R"({"name": "  Reise "})"), token)
                                        .data()["wordbooks"].as_array();
        QCOMPARE(created.size(), 2u);
        QCOMPARE(str(created.at(1).at("name")), QStringLiteral("Reise"));
        const QString trip = str(created.at(1).at("_id"));

        now += 1000;
        json::object wb = client->call(QStringLiteral("user.wordbook.addWordToWordbook"),
                                       json::object{{"wordId", "de0001"}, {"wordbookToId", def.toStdString()}}, token).data()["wordbook"].as_object();
        const json::value addedAt = wb.at("wordMap").at("de0001").at("addedAt");
        // A first add stamps both the word's addedAt and the wordbook's updatedAt with the current
        // clock.
        QCOMPARE(wb.at("updatedAt"), addedAt);
        client->call(QStringLiteral("user.wordbook.addWordToWordbook"), json::object{{"wordId", "de0010"}, {"wordbookToId", def.toStdString()}}, token);
        // Adding again keeps the first time.
        now += 1000;
        wb = client->call(QStringLiteral("user.wordbook.addWordToWordbook"), json::object{{"wordId", "de0001"}, {"wordbookToId", def.toStdString()}}, token)
                 .data()["wordbook"].as_object();
        QCOMPARE(wb.at("wordMap").at("de0001").at("addedAt"), addedAt);
        // wordMap keys keep insertion order, and the re-add did not duplicate de0001. The user's
        // wordbookMap lists words held in any wordbook.
        QCOMPARE(keysOf(wb.at("wordMap").as_object()), (QStringList{"de0001", "de0010"}));
        QVERIFY(self(token)["user"].at("wordbookMap").as_object().contains("de0010"));

        // Moving returns both wordbooks, default first, and the moved word keeps its original
        // addedAt.
        const json::array moved = client->call(QStringLiteral("user.wordbook.moveWordsToWordbook"),
                                               json::object{{"wordIds", json::array{"de0001"}}, {"wordbookFromId", def.toStdString()},
                                                            {"wordbookToId", trip.toStdString()}}, token).data()["wordbooks"].as_array();
        QCOMPARE(keysOf(moved.at(0).at("wordMap").as_object()), QStringList{"de0010"});
        QCOMPARE(keysOf(moved.at(1).at("wordMap").as_object()), QStringList{"de0001"});
        QCOMPARE(moved.at(1).at("wordMap").at("de0001").at("addedAt"), addedAt);

        // Unknown ids such as "not-there" are ignored rather than refused.
        wb = client->call(QStringLiteral("user.wordbook.removeWordsFromWordbook"),
                          json::object{{"wordIds", json::array{"de0010", "not-there"}}, {"wordbookFromId", def.toStdString()}}, token).data()["wordbook"].as_object();
        QVERIFY(wb.at("wordMap").as_object().empty());
        QVERIFY(!self(token)["user"].at("wordbookMap").as_object().contains("de0010"));

        QCOMPARE(str(client->call(QStringLiteral("user.wordbook.renameWordbook"), json::object{{"wordbookId", trip.toStdString()}, {"newName", "Urlaub"}}, token)
                         .data()["wordbook"].at("name")), QStringLiteral("Urlaub"));
        // Removing the trip wordbook also drops de0001 from the user's wordbookMap, since no other
        // wordbook held it.
        const json::array left = client->call(QStringLiteral("user.wordbook.removeWordbook"), json::object{{"wordbookId", trip.toStdString()}}, token)
                                     .data()["wordbooks"].as_array();
        QCOMPARE(left.size(), 1u);
        QVERIFY(!self(token)["user"].at("wordbookMap").as_object().contains("de0001"));

        const json::object defaultOnly{{"wordbookId", def.toStdString()}};
        QCOMPARE(client->call(QStringLiteral("user.wordbook.removeWordbook"), defaultOnly, token).code(), QStringLiteral("CANNOT_REMOVE_DEFAULT_WORDBOOK"));
        QCOMPARE(client->call(QStringLiteral("user.wordbook.renameWordbook"), json::object{{"wordbookId", "nope"}, {"newName", "x"}}, token).code(),
                 QStringLiteral("WORDBOOK_NOT_FOUND"));
        QCOMPARE(client->call(QStringLiteral("user.wordbook.createWordbook"), obj(R"({"name": "   "})"), token).code(), QStringLiteral("INVALID_PARAMS"));
        QCOMPARE(client->call(QStringLiteral("user.wordbook.addWordToWordbook"), json::object{{"wordId", "nope"}, {"wordbookToId", def.toStdString()}}, token).code(),
                 QStringLiteral("WORD_NOT_FOUND"));
        // Another user's wordbook is not found.
        QCOMPARE(client->call(QStringLiteral("user.wordbook.addWordToWordbook"), json::object{{"wordId", "de0001"}, {"wordbookToId", def.toStdString()}}, anonymous()).code(),
                 QStringLiteral("WORDBOOK_NOT_FOUND"));
    }

    // Each of the three id-list actions accepts 800 ids and refuses 801 with TOO_MANY_IDS.
    void idLimits_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("code");
        for (const char *action : {"user.wordbook.removeWordsFromWordbook", "user.wordbook.moveWordsToWordbook", "word.wordsDetails"}) {
            QTest::addRow("%s 800", action) << action << 800 << "";
            QTest::addRow("%s 801", action) << action << 801 << "TOO_MANY_IDS";
        }
    }
    // The first id is the real de0001, placed in the default wordbook beforehand; the rest are
    // made-up ids id1, id2 and so on. p carries both wordIds and deEntryIds, so one object fits
    // all three actions.
    void idLimits()
    {
        QFETCH(QString, action);
        QFETCH(int, count);
        QFETCH(QString, code);
        const QString token = anonymous();
        client->call(QStringLiteral("user.wordbook.createWordbook"), obj(R"({"name": "B"})"), token);
        const QStringList wbs = wordbookIds(token);
        json::array ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(json::string(i == 0 ? "de0001" : QStringLiteral("id%1").arg(i).toStdString()));
        client->call(QStringLiteral("user.wordbook.addWordToWordbook"), json::object{{"wordId", "de0001"}, {"wordbookToId", wbs[0].toStdString()}}, token);
        const json::object p{{"wordIds", ids}, {"deEntryIds", ids}, {"wordbookFromId", wbs[0].toStdString()}, {"wordbookToId", wbs[1].toStdString()}};
        const StandinReply r = client->call(action, p, token);
        QCOMPARE(r.code(), code);
        // A refused call changes nothing.
        const bool stillThere = !client->call(QStringLiteral("user.wordbook.fetchWordbooks"), {}, token)
                                     .data()["wordbooks"].at(0).at("wordMap").as_object().empty();
        // The default wordbook keeps de0001 when the call was refused or was wordsDetails. An
        // accepted remove or move empties it: for remove at 800 the code is empty and the action
        // is not wordsDetails, so false is expected.
        QCOMPARE(stillThere, !code.isEmpty() || action == QLatin1String("word.wordsDetails"));
    }

    // A 2000 ms delay is past the client's 500 ms transfer time-out and ends with status 0 and
    // OperationCanceledError. A 50 ms delay is answered normally with data, and both dropped rows
    // expect RemoteHostClosedError.
    void scriptedFaults_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("networkError");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("hasData");
        const int none = QNetworkReply::NoError;
        QTest::newRow("error code") << Fault::error(QStringLiteral("EMAIL_TAKEN")) << 200 << none << "EMAIL_TAKEN" << true << false;
        QTest::newRow("token invalid") << Fault::tokenInvalid(1) << 200 << none << "TOKEN_INVALID" << true << false;
        QTest::newRow("HTTP 500") << Fault{.http500 = true} << 500 << int(QNetworkReply::InternalServerError) << "INTERNAL_ERROR" << true << false;
        QTest::newRow("not JSON") << Fault{.notJson = true} << 200 << none << "" << false << false;
        QTest::newRow("neither data nor code") << Fault{.noDataNoCode = true} << 200 << none << "" << true << false;
        QTest::newRow("dropped") << Fault{.drop = true} << 200 << int(QNetworkReply::RemoteHostClosedError) << "" << false << false;
        QTest::newRow("answer lost") << Fault{.loseAnswer = true} << 200 << int(QNetworkReply::RemoteHostClosedError) << "" << false << false;
        QTest::newRow("late, past the time-out") << Fault{.delayMs = 2000} << 0 << int(QNetworkReply::OperationCanceledError) << "" << false << false;
        QTest::newRow("late, within the time-out") << Fault{.delayMs = 50} << 200 << none << "" << true << true;
    }
    void scriptedFaults()
    {
        QFETCH(Fault, fault);
        QFETCH(int, status);
        QFETCH(int, networkError);
        QFETCH(QString, code);
        QFETCH(bool, json);
        QFETCH(bool, hasData);
        const QString token = anonymous();
        svc->script(QStringLiteral("word.lookup"), fault);
        // Set after the anonymous sign-in, so only the scripted lookup and the follow-up call run
        // under the 500 ms limit.
        client->transferTimeoutMs = 500;
        const StandinReply r = client->call(QStringLiteral("word.lookup"), obj(R"({"text": "gut"})"), token);
        QCOMPARE(r.status, status);
        QCOMPARE(int(r.error), networkError);
        QCOMPARE(r.code(), code);
        QCOMPARE(r.json.is_object(), json);
        QCOMPARE(r.json.is_object() && r.json.as_object().contains("data") && !r.json.as_object().at("data").is_null(), hasData);
        // The request was recorded, and the fault is used up: the next call is answered.
        QCOMPARE(svc->requestsFor(QStringLiteral("word.lookup")).size(), 1);
        QVERIFY(client->call(QStringLiteral("word.lookup"), obj(R"({"text": "gut"})"), token).data().contains("result"));
    }

    // A specific script is used before the catch-all "*". tokenInvalid(2) answers two calls; the
    // -1 count keeps the catch-all for every later action until clearScripts.
    void faultsCountAndMatch()
    {
        const QString token = anonymous();
        svc->script(QStringLiteral("word.forms"), Fault::tokenInvalid(2));
        svc->script(QStringLiteral("*"), Fault::error(QStringLiteral("ANY"), -1));
        const json::object p = obj(R"({"lex": "gut__Adj"})");
        QCOMPARE(client->call(QStringLiteral("word.forms"), p, token).code(), QStringLiteral("TOKEN_INVALID"));
        QCOMPARE(client->call(QStringLiteral("word.forms"), p, token).code(), QStringLiteral("TOKEN_INVALID"));
        // Used up; the catch-all follows and lasts.
        QCOMPARE(client->call(QStringLiteral("word.forms"), p, token).code(), QStringLiteral("ANY"));
        QCOMPARE(client->call(QStringLiteral("translate.dezh"), obj(R"({"de": "gut"})"), token).code(), QStringLiteral("ANY"));
        QCOMPARE(client->call(QStringLiteral("translate.dezh"), obj(R"({"de": "gut"})"), token).code(), QStringLiteral("ANY"));
        svc->clearScripts();
        QVERIFY(client->call(QStringLiteral("word.forms"), p, token).code().isEmpty());
    }

    // The record of lookups shows which faulted calls ran: a drop ran nothing (0), a lost answer
    // ran the action (1), and a late answer ran it on arrival (2).
    void faultedActionDoesNotRun()
    {
        const QString token = anonymous();
        svc->script(QStringLiteral("user.recordLookup"), Fault{.drop = true});
        client->call(QStringLiteral("user.recordLookup"), obj(R"({"deEntryId": "de0001", "from": "SEARCH"})"), token);
        QVERIFY(self(token)["user"].at("lookups").as_array().empty());
        // A lost answer ran the action before it was lost.
        svc->script(QStringLiteral("user.recordLookup"), Fault{.loseAnswer = true});
        client->call(QStringLiteral("user.recordLookup"), obj(R"({"deEntryId": "de0002", "from": "SEARCH"})"), token);
        QCOMPARE(self(token)["user"].at("lookups").as_array().size(), 1u);
        // A late answer still runs the action on arrival.
        svc->script(QStringLiteral("user.recordLookup"), Fault{.delayMs = 20});
        client->call(QStringLiteral("user.recordLookup"), obj(R"({"deEntryId": "de0001", "from": "SEARCH"})"), token);
        QCOMPARE(self(token)["user"].at("lookups").as_array().size(), 2u);
    }

    // The record keeps the raw bytes and the key order as sent, so params read text, b, a rather
    // than sorted. Header lookup ignores case, and a request without a token has no authorization
    // header.
    void recordsBodiesAndHeadersAsReceived()
    {
        QSignalSpy received(svc.get(), &StandinService::requestReceived);
        const QByteArray body = R"({"params":{"text":"gut","b":1,"a":2},"action":"word.lookup","deviceInfo":{"id":null,"os":"linux"}})";
        client->postRaw(body, {{"ov-trace", "t-1"}, {"X-Zeta", "z"}, {"X-Alpha", "a"}});
        QCOMPARE(received.size(), 1);
        const standin::RecordedRequest r = svc->requests().value(0);
        QCOMPARE(r.rawBody, body);
        QCOMPARE(r.action, QStringLiteral("word.lookup"));
        QCOMPARE(keysOf(r.body.as_object()), (QStringList{"params", "action", "deviceInfo"}));
        QCOMPARE(keysOf(r.params()), (QStringList{"text", "b", "a"}));
        QCOMPARE(r.header("OV-TRACE").value_or(QByteArray()), QByteArray("t-1"));
        QVERIFY(!r.header("authorization").has_value());
        int zeta = -1;
        int alpha = -1;
        for (int i = 0; i < r.headers.size(); ++i) {
            if (r.headers[i].first.compare("x-zeta", Qt::CaseInsensitive) == 0)
                zeta = i;
            if (r.headers[i].first.compare("x-alpha", Qt::CaseInsensitive) == 0)
                alpha = i;
        }
        // Headers are recorded in sending order: X-Zeta was sent before X-Alpha, so its index must
        // be lower.
        QVERIFY(zeta >= 0 && zeta < alpha);

        // A body that is not JSON is still recorded, with its raw bytes and a null parsed body.
        client->postRaw("not json at all");
        QCOMPARE(svc->requests().size(), 2);
        QVERIFY(svc->requests().at(1).body.is_null());
        QCOMPARE(svc->requests().at(1).rawBody, QByteArray("not json at all"));
        svc->clearRequests();
        QVERIFY(svc->requests().isEmpty());
    }

    // With a limit of 3, five posts leave the newest three, "2" to "4", while the signal fired for
    // all five.
    void recordKeepsTheNewestRequests()
    {
        QSignalSpy received(svc.get(), &StandinService::requestReceived);
        svc->setRecordLimit(3);
        for (int i = 0; i < 5; ++i)
            client->postRaw(QByteArray::number(i));
        QCOMPARE(rawBodies(svc->requests()), (QList<QByteArray>{"2", "3", "4"}));
        QCOMPARE(received.size(), 5);
        // The signal's first argument is the request's index in the record after trimming: the
        // fifth request "4" lands at index 2.
        QCOMPARE(received.last().at(0).toInt(), 2);
        QCOMPARE(svc->requests().at(received.last().at(0).toInt()).rawBody, QByteArray("4"));

        // A lower limit drops the older ones at once.
        svc->setRecordLimit(1);
        QCOMPARE(rawBodies(svc->requests()), QList<QByteArray>{"4"});

        // A test that asks for all gets all.
        svc->setRecordLimit(std::nullopt);
        for (int i = 5; i < 10; ++i)
            client->postRaw(QByteArray::number(i));
        QCOMPARE(rawBodies(svc->requests()), (QList<QByteArray>{"4", "5", "6", "7", "8", "9"}));
    }

    // Sending two more than defaultRecordLimit drops the first two requests, so the oldest kept
    // body is "2" and the newest is sent - 1.
    void recordIsBoundedByDefault()
    {
        const qsizetype sent = StandinService::defaultRecordLimit + 2;
        for (qsizetype i = 0; i < sent; ++i)
            client->postRaw(QByteArray::number(i));
        const QList<standin::RecordedRequest> kept = svc->requests();
        QCOMPARE(kept.size(), StandinService::defaultRecordLimit);
        QCOMPARE(kept.first().rawBody, QByteArray("2"));
        QCOMPARE(kept.last().rawBody, QByteArray::number(sent - 1));
    }

    // Bodies that are not a JSON object with an action get HTTP 400 with INVALID_REQUEST. A valid
    // envelope with bad params or an unknown action is answered with 200 and an error code.
    void malformedEnvelopes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::newRow("not JSON") << QByteArray("{oops") << 400 << "INVALID_REQUEST";
        QTest::newRow("array") << QByteArray("[]") << 400 << "INVALID_REQUEST";
        QTest::newRow("no action") << QByteArray(R"({"params":{}})") << 400 << "INVALID_REQUEST";
        QTest::newRow("params not an object") << QByteArray(R"({"params":[1],"action":"auth.checkEmail"})") << 200 << "INVALID_PARAMS";
        QTest::newRow("unknown action") << QByteArray(R"({"params":{},"action":"nothing.here"})") << 200 << "ACTION_NOT_FOUND";
    }
    void malformedEnvelopes()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, code);
        const StandinReply r = client->postRaw(body);
        QCOMPARE(r.status, status);
        QCOMPARE(r.code(), code);
    }

    // A given ov-trace is echoed back, and without one the service assigns a new id starting with
    // "tr-" for each request.
    void traceHeader()
    {
        const QByteArray body = R"({"params":{"email":"a@b.cd"},"action":"auth.checkEmail","deviceInfo":{}})";
        QCOMPARE(client->postRaw(body, {{"ov-trace", "held-id"}}).header("ov-trace").value_or(QByteArray()), QByteArray("held-id"));
        const QByteArray assigned = client->postRaw(body).header("ov-trace").value_or(QByteArray());
        QVERIFY(assigned.startsWith("tr-"));
        QVERIFY(assigned != client->postRaw(body).header("ov-trace").value_or(QByteArray()));
        // An empty id travels as an empty header, which the network stack hides; read the wire.
        svc->setTraceOverride(QString());
        QTcpSocket raw;
        raw.connectToHost(QHostAddress::LocalHost, svc->port());
        QVERIFY(raw.waitForConnected(5000));
        // The request sends its own ov-trace, yet the override makes the answer carry an empty
        // one.
        raw.write("POST /http HTTP/1.1\r\nHost: 127.0.0.1\r\nov-trace: held-id\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\n\r\n" + body);
        QByteArray wire;
        // Appends what arrives until the blank line that ends the response headers, for up to 5000
        // ms.
        QTRY_VERIFY_WITH_TIMEOUT((wire += raw.readAll()).contains("\r\n\r\n"), 5000);
        QVERIFY2(wire.contains("\r\nov-trace: \r\n"), wire.constData());
        // With the override cleared, a sent ov-trace is echoed again.
        svc->setTraceOverride(std::nullopt);
        QCOMPARE(client->postRaw(body, {{"ov-trace", "x"}}).header("ov-trace").value_or(QByteArray()), QByteArray("x"));
    }

    // Loading replaces the built-in data: "katzen" finds k1 through its form Katzen, and gehen no
    // longer matches. The table sentence matches without case or final punctuation, and
    // entriesUpdatedAt comes from the loaded settings.
    void loadsAnotherDataSet()
    {
        QString error;
        QVERIFY2(svc->loadDataSet(kTinyDataSet, &error), qPrintable(error));
        const QString token = anonymous();
        const json::array result = client->call(QStringLiteral("word.lookup"), obj(R"({"text": "katzen"})"), token).data()["result"].as_array();
        QCOMPARE(result.size(), 1u);
        QCOMPARE(str(result.at(0).at("_id")), QStringLiteral("k1"));
        QVERIFY(client->call(QStringLiteral("word.lookup"), obj(R"({"text": "gehen"})"), token).data()["result"].as_array().empty());
        QCOMPARE(client->call(QStringLiteral("translate.dezh"), obj(R"({"de": "die katze schläft"})"), token).text("zh"), QStringLiteral("猫在睡觉。"));
        QVERIFY(client->call(QStringLiteral("word.ttsUrl"), obj(R"({"ttsId": "t-k1"})"), token).text("ttsUrl").endsWith(QStringLiteral("/tts/t-k1.wav")));
        QCOMPARE(str(self(token)["settings"].at("global").at("entriesUpdatedAt")), QStringLiteral("2027-01-01T00:00:00.000Z"));
    }

    // Each row pairs a broken data set with a word that the error text must contain.
    void refusesBrokenDataSets_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("why");
        QTest::newRow("not JSON") << QByteArray("{") << "not JSON";
        QTest::newRow("no settings") << QByteArray(R"({"entries": []})") << "settings";
        QTest::newRow("no entries") << QByteArray(R"({"settings": {}})") << "entries";
        QTest::newRow("entry without pl") << QByteArray(R"({"settings": {}, "entries": [{"w": "a", "_id": "1"}]})") << "pl";
        QTest::newRow("numeric id") << QByteArray(R"({"settings": {}, "entries": [{"w": "a", "_id": 1, "pl": []}]})") << "_id";
        QTest::newRow("duplicate id") << QByteArray(R"({"settings": {}, "entries": [{"w": "a", "_id": "1", "pl": []}, {"w": "b", "_id": "1", "pl": []}]})") << "duplicate";
        QTest::newRow("numeric form attribute") << QByteArray(R"({"settings": {}, "entries": [], "forms": {"x": [{"w": "a", "num": 1}]}})") << "num";
        QTest::newRow("translation not text") << QByteArray(R"({"settings": {}, "entries": [], "translations": {"dezh": {"a": 1}}})") << "dezh";
    }
    void refusesBrokenDataSets()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, why);
        QString error;
        QVERIFY(!svc->loadDataSet(data, &error));
        QVERIFY2(error.contains(why), qPrintable(error));
        // The data set in use stays.
        QVERIFY(!client->call(QStringLiteral("word.lookup"), obj(R"({"text": "gehen"})"), anonymous()).data()["result"].as_array().empty());
    }

    void executablePrintsItsAddressAndServesData()
    {
        QTemporaryDir dir;
        QFile data(dir.filePath(QStringLiteral("tiny.json")));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write(kTinyDataSet);
        data.close();

        QProcess proc;
        proc.start(QStringLiteral(STANDIN_EXE), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), data.fileName()});
        QVERIFY(proc.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(proc.canReadLine(), 10000);
        const QString line = QString::fromUtf8(proc.readLine()).trimmed();
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:(\\d+))$")).match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        // A positive port shows that port 0 was replaced by the port actually bound.
        QVERIFY(m.captured(2).toInt() > 0);

        StandinClient remote(m.captured(1));
        const QString token = remote.call(QStringLiteral("auth.signInAnonymously"), obj(R"({"anonymousId": null})")).text("access_token");
        QCOMPARE(remote.call(QStringLiteral("word.lookup"), obj(R"({"text": "katze"})"), token).data()["result"].as_array().size(), 1u);
        proc.kill();
        proc.waitForFinished();
    }

    void executableRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("missing data file") << QStringList{"--data", "/nonexistent/data.json"};
        QTest::newRow("port not a number") << QStringList{"--port", "eighty"};
        QTest::newRow("key without certificate") << QStringList{"--tls-key", "/tmp/key.pem"};
    }
    // A bad argument ends the process with exit code 2 and a message on stderr, printing nothing
    // on stdout.
    void executableRefusesBadArguments()
    {
        QFETCH(QStringList, args);
        QProcess proc;
        proc.start(QStringLiteral(STANDIN_EXE), args);
        QVERIFY(proc.waitForFinished(10000));
        QCOMPARE(proc.exitCode(), 2);
        QVERIFY(!proc.readAllStandardError().isEmpty());
        QVERIFY(proc.readAllStandardOutput().isEmpty());
    }

    void servesHttpsWithTheTestsCertificate()
    {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty())
            QSKIP("openssl is not installed");
        QTemporaryDir dir;
        const QString cert = dir.filePath(QStringLiteral("cert.pem"));
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        QProcess gen;
        gen.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "1",
                            "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        QVERIFY(gen.waitForFinished(30000));
        QCOMPARE(gen.exitCode(), 0);

        StandinService tls;
        QString error;
        QVERIFY2(tls.enableTls(cert, key, &error), qPrintable(error));
        QVERIFY(tls.listen(0) != 0);
        QVERIFY(tls.url().startsWith(QStringLiteral("https://127.0.0.1:")));

        // Adding the certificate as a CA lets this client complete the handshake with no TLS
        // errors; the stranger below keeps the default configuration and is refused.
        StandinClient trusting(tls.url());
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificates(cert);
        trusting.ssl = config;
        const StandinReply ok = trusting.call(QStringLiteral("auth.checkEmail"), obj(R"({"email": "a@b.cd"})"));
        QCOMPARE(ok.error, QNetworkReply::NoError);
        QVERIFY(ok.sslErrors.isEmpty());
        QCOMPARE(ok.data().at("exists").as_bool(), false);

        // A client that does not trust the certificate is refused.
        StandinClient stranger(tls.url());
        QCOMPARE(stranger.call(QStringLiteral("auth.checkEmail"), obj(R"({"email": "a@b.cd"})")).error, QNetworkReply::SslHandshakeFailedError);

        // enableTls returns false when the certificate file does not exist.
        QVERIFY(!StandinService().enableTls(dir.filePath(QStringLiteral("missing.pem")), key));
    }
};

QTEST_GUILESS_MAIN(TestStandin)
#include "tst_standin.moc"
