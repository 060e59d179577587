// Lets the QML tests switch the appearance the way the system would.
#include "platform/system_appearance.h"
#include "support/doubles/system_palette.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QObject>
#include <QQmlEngine>

namespace {
class AppearanceForTesting : public QObject
{
    Q_OBJECT
public:
    // true or false forces dark or light; null or undefined returns to the system's.
    Q_INVOKABLE void setDark(const QJSValue &dark)
    {
        testsupport::setSystemDark(dark.isBool() ? std::optional<bool>(dark.toBool())
                                                                     : std::nullopt);
    }
};

void registerAppearanceForTesting()
{
    qmlRegisterSingletonType<AppearanceForTesting>("OrvaneDictTesting", 1, 0, "AppearanceForTesting",
                                                   [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                       return new AppearanceForTesting;
                                                   });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerAppearanceForTesting)

#include "appearance_for_testing.moc"
