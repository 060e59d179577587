// Moves the pages' holders where a QML test needs them without a service, and keeps requests on a
// closed loopback port.
#include "features/user/signin/page/signin_page_view_model.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {
class AccountTesting : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void toPasswordStep(QObject *bloc)
    {
        if (auto *input = qobject_cast<EmailPassInputBloc *>(bloc))
            input->switchToPasswordView();
    }
    Q_INVOKABLE void setEmailExists(QObject *viewModel, bool exists)
    {
        if (auto *vm = qobject_cast<SigninPageViewModel *>(viewModel))
            exists ? vm->bloc()->setEmailExists() : vm->bloc()->setEmailNotExist();
    }
};

void registerAccountTesting()
{
    Settings::instance().setApiBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:9")));
    qmlRegisterSingletonType<AccountTesting>("AccountTesting", 1, 0, "AccountTesting",
                                             [](QQmlEngine *, QJSEngine *) -> QObject * { return new AccountTesting; });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerAccountTesting)

#include "account_testing.moc"
