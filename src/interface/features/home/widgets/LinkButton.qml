import QtQuick
import OrvaneDict

// A small text button that opens a document.
Text {
    id: root
    signal tap()

    // The dark orange reads at 4.5:1 on the light dialog only; on the dark one the lighter one.
    color: ThemeUtils.isDark ? ThemeUtils.colorC1 : ThemeUtils.colorC2
    font.pixelSize: 14
    font.weight: 600
    font.underline: area.containsMouse
    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: root.tap()
    Accessible.focusable: true
    activeFocusOnTab: true
    Keys.onReturnPressed: root.tap()
    Keys.onEnterPressed: root.tap()
    Keys.onSpacePressed: event => { if (!event.isAutoRepeat) root.tap() }

    FocusFrame {
        radius: 2
    }

    MouseArea {
        id: area
        anchors.fill: parent
        anchors.margins: -6
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tap()
    }
}
