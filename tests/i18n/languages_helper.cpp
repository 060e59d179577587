// Lets the QML tests play the system: `Languages.use(["zh-CN"])` sets the preferred languages and
// sends the application the locale change the system would.
#include "i18n/localization.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QQmlEngine>

namespace {

class Languages : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void use(const QStringList &preferred)
    {
        Localization::instance().setPreferredLanguages([preferred] { return preferred; });
        Localization::install(*QCoreApplication::instance());
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
};

void registerLanguages()
{
    qmlRegisterSingletonType<Languages>("I18nTest", 1, 0, "Languages",
                                        [](QQmlEngine *, QJSEngine *) -> QObject * { return new Languages; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerLanguages)

#include "languages_helper.moc"
