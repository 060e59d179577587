// Lets the Qt Quick tests open the forms page with real arguments and have the word store fetch
// the forms from the stand-in service.
#include "word_forms/forms_test_service.h"

#include "features/word_forms/word_forms_route.h"
#include "repositories/word_repository.h"
#include "routers/navigator.h"

#include "standin_service.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include <memory>

namespace {

class FormsTestSupport : public QObject
{
    Q_OBJECT
public:
    FormsTestSupport() : m_service(std::make_unique<FormsTestService>()) {}

    // The route's arguments for the first lexeme of the entry's first part of speech.
    Q_INVOKABLE QVariantMap arguments(const QString &headword) const
    {
        const WordPtr word = FormsTestService::entry(headword);
        const WordPosPtr wordPos = word->pl().first();
        return WordFormsRoute::arguments(word, wordPos, wordPos->lexemes().first());
    }

    // What the forms chips start before pushing the page.
    Q_INVOKABLE void fetch(const QString &headword)
    {
        const WordPtr word = FormsTestService::entry(headword);
        const WordPosPtr wordPos = word->pl().first();
        WordRepository::instance().fetchFormsForWordPosIfNeeded(wordPos, wordPos->lexemes().first());
    }

    // What a forms chip does, from C++: fetch, and push at once.
    Q_INVOKABLE void open(const QString &headword)
    {
        fetch(headword);
        NavigatorUtils::push(QStringLiteral("/word/forms"), arguments(headword));
    }

private:
    std::unique_ptr<FormsTestService> m_service;
};

void registerSupport()
{
    qmlRegisterSingletonType<FormsTestSupport>("WordFormsTesting", 1, 0, "FormsTestSupport",
                                               [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                   return new FormsTestSupport;
                                               });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSupport)

#include "forms_quick_support.moc"
