#include "forms_test_service.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/service_core.h"

#include "services/support/run_task.h"

#include "platform/app_paths.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"

#include <QFile>
#include <QStandardPaths>

namespace json = boost::json;

namespace {

// Reads a whole fixture file and parses it as JSON. A file that cannot be opened stops the run
// through qFatal, and malformed JSON raises boost::json's parse exception.
json::value readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(path));
    const QByteArray bytes = file.readAll();
    return json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// One part of speech holding its code and the formLex key under which dataSet() stores its forms;
// eList is always empty here.
json::object pos(const char *code, const char *formLex)
{
    return {{"POS", code}, {"formLex", formLex}, {"eList", json::array{}}};
}

// Entries are rebuilt on every call, so dataSet() and entry() read identical data. Each entry's pl
// array holds exactly one part of speech.
json::array entries()
{
    const auto entry = [](const char *w, const char *id, json::object pos) {
        return json::object{{"w", w}, {"_id", id}, {"pl", json::array{std::move(pos)}}};
    };
    return {
        entry("gehen", "f-gehen", pos("VERB_I", "gehen__Verb")),
        entry("machen", "f-machen", pos("VERB_T", "machen__Verb")),
        entry("laufen", "f-laufen", pos("VERB_I", "laufen__Verb")),
        entry("schön", "f-schoen", pos("ADJ", "schön__Adj")),
        entry("Haus", "f-haus", pos("NOUN", "Haus__Subs")),
        entry("Berlin", "f-berlin", pos("PROPN", "Haus__Subs")),
        entry("leer", "f-leer", pos("VERB_T", "leer__Verb")),
        entry("fremd", "f-fremd", pos("VERB_T", "fremd__Verb")),
        entry("lang", "f-lang", pos("VERB_I", "lang__Verb")),
    };
}

// The forms map is keyed by formLex. The three fixture files bring their own formLex and result
// list, and the keys after the loop are added by hand.
json::object dataSet()
{
    json::object forms;
    for (const char *name : {"verb_forms.json", "adj_forms.json", "noun_forms.json"}) {
        const json::object reply = readJson(QStringLiteral(OV_FIXTURES_DIR "/words/") + QLatin1String(name)).as_object();
        forms[reply.at("formLex").as_string()] = reply.at("result");
    }
    // laufen reuses the verb fixture's forms; at() throws if that fixture did not register
    // gehen__Verb.
    forms["laufen__Verb"] = forms.at("gehen__Verb");
    // An empty array gives leer a key in the map but no forms.
    forms["leer__Verb"] = json::array{};
    forms["machen__Verb"] = json::array{json::object{{"w", "mache"}, {"tns", "Present"}, {"mood", "Indicative"},
                                                     {"voi", "Active"}, {"prn", "First"}, {"num", "S"}}};
    // Each of these three forms carries a value that the verb section table in tst_word_forms does
    // not list, such as Aorist, Optative, or Middle with Fourth and D.
    forms["fremd__Verb"] = json::array{
        json::object{{"w", "x1"}, {"tns", "Aorist"}, {"mood", "Indicative"}, {"voi", "Active"}, {"prn", "First"}, {"num", "S"}},
        json::object{{"w", "x2"}, {"tns", "Present"}, {"mood", "Optative"}, {"voi", "Active"}, {"prn", "First"}, {"num", "S"}},
        json::object{{"w", "x3"}, {"tns", "Present"}, {"mood", "Indicative"}, {"voi", "Middle"}, {"prn", "Fourth"}, {"num", "D"}},
    };
    // Builds a Future II subjunctive passive main-clause form. An empty tags string leaves the
    // tags key out rather than storing an empty value, so only the first long form is tagged old.
    const auto longForm = [](const char *w, const char *prn, const char *tags) {
        json::object form{{"w", w},          {"tns", "FuturePerfect"}, {"mood", "Subjunctive"}, {"voi", "Passive"},
                          {"hnsatz", "Haupt"}, {"prn", prn},             {"num", "S"}};
        if (*tags)
            form["tags"] = tags;
        return form;
    };
    forms["lang__Verb"] = json::array{
        longForm("würde gelangt worden sein", "First", "old"),
        longForm("würdest gelangt worden sein", "Second", ""),
    };
    // The loaded document has three top-level keys: the global settings, the entry list and the
    // forms map.
    return {{"settings", json::object{{"global", json::object{{"entriesUpdatedAt", "2026-12-01T00:00:00.000Z"}}}}},
            {"entries", entries()},
            {"forms", std::move(forms)}};
}

} // namespace

FormsTestService::FormsTestService() : m_service(std::make_unique<standin::StandinService>())
{
    // Test mode is switched on before AppPaths and Preferences are installed on top of the
    // temporary directory.
    QStandardPaths::setTestModeEnabled(true);
    AppPaths::install(std::make_unique<AppPaths>(m_dir.path()));
    Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini"))));
    QString error;
    // The data set travels as serialised JSON; if loading fails, the service's error text is
    // passed to qFatal.
    if (!m_service->loadDataSet(QByteArray::fromStdString(json::serialize(dataSet())), &error))
        qFatal("forms data set: %s", qPrintable(error));
    // The service has to be listening before its url() is handed to Settings.
    if (!m_service->listen(0))
        qFatal("the stand-in service does not listen");
    testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
    // The base URL must be set before OVCore is initialised and used for sign-in.
    Settings::instance().setApiBaseUrl(QUrl(m_service->url()));
    OVCore::instance().init({{QStringLiteral("timeout"), 10000}});
    // Sign-in is the last step because it needs the base URL and the initialised core. runTask
    // drives the task from inside the constructor.
    testsupport::runTask(OVCore::instance().auth()->signInAnonymously());
}

// Installs null for both globals; m_service and then m_dir are destroyed after this body, in
// reverse order of declaration.
FormsTestService::~FormsTestService()
{
    AppPaths::install(nullptr);
    Preferences::install(nullptr);
}

// Searches the freshly built list for an exact headword match. An unknown headword ends the run
// through qFatal, so the function never falls off its end.
WordPtr FormsTestService::entry(const QString &headword)
{
    for (const json::value &e : entries()) {
        if (e.at("w").as_string() == headword.toStdString())
            return Word::fromJSON(e);
    }
    qFatal("no entry %s", qPrintable(headword));
}
