import QtQuick
import QtQuick.Controls
import OrvaneDict

// An underlined text that acts when tapped.
Label {
    id: link

    signal activated()

    font.underline: true
    color: ThemeUtils.colorC4
    Accessible.role: Accessible.Link
    Accessible.onPressAction: link.activated()

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: link.activated()
    }
}
