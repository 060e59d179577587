import QtQuick
import OrvaneDict

// The keyboard focus ring. Put it inside a focusable item (it follows its parent) or beside one
// with `target` set; it shows while the target holds the active focus. It is drawn just outside
// the target in the text colour, so it reads on filled buttons and on the page in both modes.
Rectangle {
    id: root
    objectName: "focusFrame"

    // The item whose focus is shown: the parent or a sibling.
    property Item target: parent
    // Whether the ring shows: while the target has the active focus unless bound otherwise (a
    // list's current row shows it while the list has the focus; a control with a focus look of
    // its own binds false).
    property bool active: target !== null && target.activeFocus
    // How far the ring stands outside the target.
    property real offset: 2

    anchors.fill: target
    anchors.margins: -offset
    z: 1000
    visible: root.active
    color: "transparent"
    radius: 6
    border.width: 2
    border.color: ThemeUtils.colorC4
    antialiasing: true
}
