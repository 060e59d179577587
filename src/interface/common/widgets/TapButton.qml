import QtQuick
import OrvaneDict

// A drawn control that acts like a button: a tap, Enter, Return, Space or the accessibility
// Press action emits `activated`. Tab reaches it and its focus ring shows while it has the focus.
// Lay the look out inside it; `pressed` and `hovered` drive press and hover feedback.
KeyActivated {
    id: root

    readonly property alias pressed: area.pressed
    readonly property alias hovered: area.containsMouse
    // The control's corner radius, which the focus ring follows.
    property real focusRadius: 6
    // How far the ring stands outside; 0 keeps it inside the control's box, where a clipping
    // parent or the window's edge would cut anything outside.
    property real focusOffset: 4
    property alias cursorShape: area.cursorShape

    Accessible.role: Accessible.Button
    Accessible.onPressAction: if (root.enabled) root.activated()

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }

    // Made while the control has the focus: a page of many tappable words makes no ring up front.
    Loader {
        anchors.fill: parent
        z: 1000
        active: root.activeFocus
        sourceComponent: FocusFrame {
            active: root.activeFocus
            radius: root.focusRadius
            offset: root.focusOffset
        }
    }
}
