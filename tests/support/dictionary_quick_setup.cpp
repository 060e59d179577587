// Test hooks of the dictionary pages' QML tests: an in-process stand-in service with a signed-in session,
// entries made from JSON, and what the navigator pushed.
#include "services/support/run_task.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/page_stack_reset.h"
#include "support/doubles/service_core.h"

#include "platform/app_paths.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "repositories/user_repository.h"
#include "repositories/word_repository.h"
#include "routers/navigator.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <boost/json/parse.hpp>

namespace {

class DictionaryTesting : public QObject
{
    Q_OBJECT
public:
    DictionaryTesting()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppPaths::install(std::make_unique<AppPaths>(m_dir.path()));
        Preferences::install(std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini"))));
        m_svc.listen(0);
        testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
        Settings::instance().setApiBaseUrl(QUrl(m_svc.url()));
    }

    // Signs in once; the pages need a user record.
    Q_INVOKABLE bool signIn()
    {
        if (!UserRepository::instance().me())
            testsupport::runTask(UserRepository::instance().signIn());
        return UserRepository::instance().me().has_value();
    }

    Q_INVOKABLE QVariant word(const QString &json)
    {
        return QVariant::fromValue(Word::fromJSON(boost::json::parse(json.toStdString())));
    }

    Q_INVOKABLE void resetNavigator()
    {
        popToFirstPage();
        WordRepository::instance().clearWordLookupList();
    }

    Q_INVOKABLE QStringList paths() const { return Navigator::instance().paths(); }

    // The top page's arguments, with an entry as its headword.
    Q_INVOKABLE QVariantMap topArguments() const
    {
        const auto &stack = Navigator::instance().stack();
        if (stack.empty())
            return {};
        QVariantMap args = stack.back().arguments.toMap();
        if (const WordPtr w = args.value(QStringLiteral("word")).value<WordPtr>())
            args[QStringLiteral("word")] = w->w();
        return args;
    }

    Q_INVOKABLE void acceptTerms() { Preferences::instance().setBool(QStringLiteral("202104TCAccepted"), true); }
    Q_INVOKABLE void forgetTerms() { Preferences::instance().remove(QStringLiteral("202104TCAccepted")); }

    Q_INVOKABLE void recordLookup(const QString &wordId)
    {
        testsupport::runTask(UserRepository::instance().recordWordLookup(wordId, QStringLiteral("SEARCH")));
    }

    Q_INVOKABLE int requestCount(const QString &action) const
    {
        return int(m_svc.requestsFor(action).size());
    }

private:
    QTemporaryDir m_dir;
    standin::StandinService m_svc;
};

void registerDictionaryTesting()
{
    qmlRegisterSingletonType<DictionaryTesting>("OrvaneDictTesting", 1, 0, "DictionaryTesting",
                                            [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                return new DictionaryTesting;
                                            });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerDictionaryTesting)

#include "dictionary_quick_setup.moc"
