// The stand-in service and the app-wide wordbook list for the Qt Quick tests of the wordbook
// screens, which cannot reach the service or the word store themselves.
#include "support/doubles/page_stack_reset.h"
#include "wordbook_fixture.h"

#include "app/my_app.h"
#include "repositories/word_repository.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {

class WordbooksTestSupport : public QObject
{
    Q_OBJECT
public:
    WordbooksTestSupport() { m_fixture.start(); }

    // A wordbook of the signed-in user holding `count` entries that the word store already has.
    Q_INVOKABLE QVariant seed(const QString &name, int count)
    {
        const QStringList ids = m_fixture.addEntries(name, count);
        for (const QString &id : ids)
            WordRepository::instance().cacheWordInWordMap(Word::fromJSON(
                wordbooktest::json::object{{"w", ("Wort" + id).toStdString()}, {"_id", id.toStdString()}, {"pl", wordbooktest::json::array{}}}));
        m_fixture.seedWordbook(name, ids);
        return {};
    }

    // Loads the app-wide list; with a delay the load stays under way for that long.
    Q_INVOKABLE void loadWordbooks(int delayMs)
    {
        if (delayMs > 0)
            m_fixture.svc->script(QStringLiteral("user.wordbook.fetchWordbooks"), {.delayMs = delayMs});
        MyAppState::instance().wordbooksCubit()->loadWordbooks();
    }

    Q_INVOKABLE QVariant wordbookNamed(const QString &name) const
    {
        for (const Wordbook &w : MyAppState::instance().wordbooksCubit()->state().wordbooks()) {
            if (w.name() == name)
                return QVariant::fromValue(w);
        }
        return {};
    }

    // An entry of the word store, as the word page carries it.
    Q_INVOKABLE QVariant word(const QString &id) const
    {
        const WordPtr *word = WordRepository::instance().wordIdBriefMap().find(id);
        return word ? QVariant::fromValue(*word) : QVariant();
    }

    // The list goes to another user (none) and comes back, as a forced sign-out does it.
    Q_INVOKABLE void dropList() const { MyAppState::instance().wordbooksCubit()->switchUser(false); }

    Q_INVOKABLE void reset()
    {
        m_fixture.reset();
        popToFirstPage();
    }

private:
    wordbooktest::Fixture m_fixture;
};

void registerSupport()
{
    qmlRegisterSingletonType<WordbooksTestSupport>("WordbooksTestSupport", 1, 0, "WordbooksTestSupport",
                                                   [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                       return new WordbooksTestSupport;
                                                   });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSupport)

#include "wordbooks_quick_setup.moc"
