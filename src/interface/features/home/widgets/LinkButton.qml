import QtQuick
import OrvaneDict

// A small text button that opens a document. Qt tells assistive technology that a text item is a
// label whatever its role, so the link is the item around the text.
Item {
    id: root

    property alias text: label.text
    signal tap()

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Accessible.role: Accessible.Link
    Accessible.name: label.text
    Accessible.onPressAction: root.tap()
    Accessible.focusable: true
    Accessible.focused: activeFocus
    activeFocusOnTab: true
    Keys.onReturnPressed: root.tap()
    Keys.onEnterPressed: root.tap()
    Keys.onSpacePressed: event => { if (!event.isAutoRepeat) root.tap() }

    Text {
        id: label
        anchors.fill: parent
        // The dark orange reads at 4.5:1 on the light dialog only; on the dark one the lighter one.
        color: ThemeUtils.isDark ? ThemeUtils.colorC1 : ThemeUtils.colorC2
        font.pixelSize: 14
        font.weight: 600
        font.underline: area.containsMouse
        Accessible.ignored: true
    }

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
