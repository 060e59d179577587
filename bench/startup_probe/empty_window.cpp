// The baseline of bench/startup: an empty Qt Quick Controls window in the Material style with a
// page stack holding one empty page, built the way the application builds its window.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    width: 480
    height: 800
    visible: true
    title: "empty"
    StackView {
        anchors.fill: parent
        initialItem: Page {}
    }
}
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
