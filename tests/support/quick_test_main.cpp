/*
 * Entry point of the QML test runner. The setup object prepares the web engine and the Material
 * style before any engine exists. Once an engine is available, it adds the qrc import path, builds
 * the route table and installs the tinted image provider.
 */
#include "common/ui_utils/tinted_image_provider.h"
#include "platform/web_engine_setup.h"
#include "app/routes.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

// Imports the statically linked plugin so its QML module resolves in the tests.
Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)

class QuickTestSetup : public QObject
{
    Q_OBJECT
public:
    QuickTestSetup()
    {
        prepareWebEngine();
        QQuickStyle::setStyle(QStringLiteral("Material"));
    }

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        Routes::initRoutes();
        TintedImageProvider::install(*engine);
    }
};

// Constructs QuickTestSetup first, then calls qmlEngineAvailable on it for each engine the test
// runner creates.
QUICK_TEST_MAIN_WITH_SETUP(orvane_quick, QuickTestSetup)

#include "quick_test_main.moc"
