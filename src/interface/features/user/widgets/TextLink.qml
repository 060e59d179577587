import QtQuick
import QtQuick.Controls
import OrvaneDict

// An underlined text that acts when tapped, or with Enter or Space once Tab reached it. Qt tells
// assistive technology that a text item is a label whatever its role, so the link is the item
// around the text.
Item {
    id: link

    property alias text: label.text
    property alias font: label.font
    property alias color: label.color

    signal activated()

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    activeFocusOnTab: true
    Accessible.role: Accessible.Link
    Accessible.name: label.text
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onPressAction: link.activated()
    Keys.onReturnPressed: link.activated()
    Keys.onEnterPressed: link.activated()
    Keys.onSpacePressed: event => { if (!event.isAutoRepeat) link.activated() }

    Label {
        id: label
        anchors.fill: parent
        font.underline: true
        color: ThemeUtils.colorC4
        Accessible.ignored: true
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: link.activated()
    }

    FocusFrame { radius: 2 }
}
