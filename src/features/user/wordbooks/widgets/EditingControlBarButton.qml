import QtQuick
import OrvaneDict

// One button of the editing bar: an icon and a bold label, at half opacity when disabled.
Item {
    id: root

    property string label
    property string icon
    property bool enabledAction: true
    property real iconGap: 6
    signal tap()

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 40
    opacity: root.enabledAction ? 1 : 0.5

    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: if (root.enabledAction) root.tap()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.iconGap
        WordbookIcon { name: root.icon; size: 14; color: ThemeUtils.greyColor(0); anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: root.label
            color: ThemeUtils.greyColor(0)
            font.pixelSize: 12
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.enabledAction
        onClicked: root.tap()
    }
}
