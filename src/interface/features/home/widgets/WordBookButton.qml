import QtQuick
import QtQuick.Controls.impl
import OrvaneDict

// A book icon and "My Wordbooks".
TapButton {
    id: root
    signal tap()

    implicitWidth: row.implicitWidth + 16
    implicitHeight: Math.max(36, row.implicitHeight + 12)
    focusRadius: 8
    // The header clips at its edges.
    focusOffset: 0
    onActivated: root.tap()

    Accessible.name: S.my_wordbooks

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: ThemeUtils.colorC4
        opacity: root.pressed ? 0.08 : 0
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        IconImage {
            source: "qrc:/assets/images/book.svg"
            sourceSize: Qt.size(20, 20)
            color: ThemeUtils.colorC4
            anchors.verticalCenter: parent.verticalCenter
        }

        Text {
            text: S.my_wordbooks
            color: ThemeUtils.colorC4
            font.pixelSize: 15
            font.weight: 600
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }
}
