import QtQuick
import OrvaneDict

// One row of a small popup menu: an icon and a title.
Item {
    id: root

    property string icon
    property string title
    signal tap()

    implicitWidth: Math.max(80, row.implicitWidth + 24)
    implicitHeight: 40

    Accessible.role: Accessible.MenuItem
    Accessible.name: root.title
    Accessible.onPressAction: root.tap()

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: 12
        spacing: 8
        WordbookIcon { name: root.icon; size: 14; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: root.title
            color: ThemeUtils.colorC4
            font.pixelSize: 14
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.tap()
    }
}
