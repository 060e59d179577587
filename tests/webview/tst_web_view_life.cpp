// The web engine costs a process tree and a large library: the application window must come up
// without it, and a web view exists only while something shows one.
#include "features/webview/web_view_sheet_model.h"
#include "platform/web_engine_setup.h"
#include "app/routes.h"

#include <QFile>
#include <QPointer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)

namespace {

// The web engine counts as loaded once its shared library shows up among the process's mapped
// files.
bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // A map that cannot be opened reads as not loaded.
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

} // namespace

class TestWebViewLife : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
#ifndef Q_OS_LINUX
        // The check depends on /proc, which only Linux provides here.
        QSKIP("reads the process's memory map");
#endif
        // Checked before any QML loads, so a later load of the library comes from the application,
        // not from test setup.
        QVERIFY2(!webEngineLoaded(), "the web engine is linked into the program");
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        // Routes are set up before the main QML file loads.
        Routes::initRoutes();
        m_engine.load(QUrl(QStringLiteral("qrc:/OrvaneDict/app/Main.qml")));
        QVERIFY(!m_engine.rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
        QVERIFY(m_window);
    }

    void windowComesUpWithoutTheEngine()
    {
        // Waiting for a swapped frame means the window has rendered at least once before the
        // library is checked.
        QSignalSpy frames(m_window, &QQuickWindow::frameSwapped);
        m_window->update();
        QVERIFY(frames.wait());
        QVERIFY2(!webEngineLoaded(), "the first frame started the web engine");
        QCOMPARE(m_window->findChild<QObject *>(QStringLiteral("webViewSheet")), nullptr);
    }

    void sheetBuildsItsViewAndReleasesIt()
    {
        // show returns true when the sheet accepts the address; the loader then builds the view
        // asynchronously, hence the QTRY below.
        QVERIFY(WebViewSheetModel::instance().show(QUrl(QStringLiteral("http://127.0.0.1:9/stac/tc_privacy_zh.html"))));
        m_loader = m_window->findChild<QObject *>(QStringLiteral("webViewLoader"));
        QVERIFY(m_loader);
        QTRY_VERIFY(m_loader->property("item").value<QObject *>() != nullptr);
        // A QPointer turns null when the view is deleted, which is how its release is observed
        // further down.
        QPointer<QObject> view = m_loader->property("item").value<QObject *>();
        QCOMPARE(view->property("url").toUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/stac/tc_privacy_zh.html")));
        QVERIFY(webEngineLoaded());

        WebViewSheetModel::instance().close();
        QTRY_COMPARE(m_loader->property("item").value<QObject *>(), nullptr);
        // The loader dropping its item is not enough: the view object itself must be destroyed.
        QTRY_VERIFY(view.isNull());

        // Opening again builds a fresh view.
        QVERIFY(WebViewSheetModel::instance().show(QUrl(QStringLiteral("http://127.0.0.1:9/stac/tc_contract_zh.html"))));
        // A second show after close must build a new item rather than leave the loader empty.
        QTRY_VERIFY(m_loader->property("item").value<QObject *>() != nullptr);
        WebViewSheetModel::instance().close();
        QTRY_COMPARE(m_loader->property("item").value<QObject *>(), nullptr);
    }

private:
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
    QObject *m_loader = nullptr;
};

// prepareWebEngine runs before the application object is built, an order the QTest main macros
// leave no room for.
int main(int argc, char *argv[])
{
    prepareWebEngine();
    QGuiApplication app(argc, argv);
    // The style is set before the window's QML is loaded in initTestCase.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    TestWebViewLife test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_view_life.moc"
