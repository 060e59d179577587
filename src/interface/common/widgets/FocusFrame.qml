import QtQuick
import OrvaneDict

// The keyboard focus ring. Put it inside a focusable item (it follows its parent) or beside one
// with `target` set; it shows while the target holds the active focus.
//
// It has two tones: an outer line in the text colour and an inner one in the page's extreme
// (white on light, black on dark). Every colour contrasts at least 3.7:1 with one of the two, so
// the ring reads on the page, on cards and on filled buttons of any colour alike.
Item {
    id: root
    objectName: "focusFrame"

    // The item whose focus is shown: the parent or a sibling.
    property Item target: parent
    // Whether the ring shows: while the target has the active focus unless bound otherwise (a
    // list's current row shows it while the list has the focus).
    property bool active: target !== null && target.activeFocus
    // How far the ring's outer edge stands outside the target. 0 draws the ring just inside the
    // target's box: for a control at the edge of the window, a page or a clipped list, where
    // anything outside would be cut, and for a control whose box is larger than what it draws.
    property real offset: 4
    // The same above and below: rows stacked in a list that clips take 0, beside them the list
    // leaves room for the ring.
    property real verticalOffset: offset
    // The corner radius of the target's shape; the ring's corners follow it.
    property real radius: 6
    readonly property real lineWidth: 2
    readonly property color outerColor: ThemeUtils.colorC4
    readonly property color innerColor: (ThemeUtils.isDark, ThemeUtils.greyColor(0))

    readonly property real outerRadius: Math.max(0, root.radius + Math.min(root.offset, root.verticalOffset))

    anchors.fill: target
    anchors.leftMargin: -root.offset
    anchors.rightMargin: -root.offset
    anchors.topMargin: -root.verticalOffset
    anchors.bottomMargin: -root.verticalOffset
    z: 1000
    visible: root.active

    Rectangle {
        objectName: "focusRingOuter"
        anchors.fill: parent
        color: "transparent"
        radius: root.outerRadius
        border.width: root.lineWidth
        border.color: root.outerColor
        antialiasing: true
    }
    Rectangle {
        objectName: "focusRingInner"
        anchors.fill: parent
        anchors.margins: root.lineWidth
        color: "transparent"
        radius: Math.max(0, root.outerRadius - root.lineWidth)
        border.width: root.lineWidth
        border.color: root.innerColor
        antialiasing: true
    }
}
