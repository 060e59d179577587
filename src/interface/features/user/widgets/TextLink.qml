import QtQuick
import QtQuick.Controls
import OrvaneDict

// An underlined text that acts when tapped, or with Enter or Space once Tab reached it.
Label {
    id: link

    signal activated()

    activeFocusOnTab: true
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Keys.onReturnPressed: link.activated()
    Keys.onEnterPressed: link.activated()
    Keys.onSpacePressed: event => { if (!event.isAutoRepeat) link.activated() }

    font.underline: true
    color: ThemeUtils.colorC4
    Accessible.role: Accessible.Link
    Accessible.onPressAction: link.activated()

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: link.activated()
    }

    FocusFrame { radius: 2 }
}
