import QtQuick
import QtQuick.Controls.impl
import QtQuick.Layouts
import OrvaneDict

// The row that leads to the translation page: the typed text and, at its end, "Translate".
Item {
    id: root

    property string text
    signal tap()

    implicitHeight: Math.max(45, layout.implicitHeight + 16)

    Accessible.role: Accessible.Button
    Accessible.name: S.translate
    Accessible.description: root.text
    Accessible.onPressAction: root.tap()

    Rectangle {
        anchors.fill: parent
        color: ThemeUtils.colorC4
        opacity: area.pressed ? 0.06 : 0
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.tap()
    }

    RowLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Text {
            objectName: "translateRowText"
            Layout.fillWidth: true
            text: root.text
            color: ThemeUtils.colorC4
            font.pixelSize: 16
            wrapMode: Text.Wrap
            maximumLineCount: 10
            elide: Text.ElideRight
            Accessible.ignored: true
        }

        Row {
            spacing: 4
            Layout.alignment: Qt.AlignVCenter

            // The orange is 2.3:1 on the light page and all but vanishes on the dark one: the
            // label takes the text colour, the icon the orange (the lighter one in dark).
            Text {
                objectName: "translateLabel"
                text: S.translate
                color: ThemeUtils.colorC4
                font.pixelSize: 14
                font.weight: 600
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }

            IconImage {
                source: "qrc:/assets/images/translate.svg"
                sourceSize: Qt.size(18, 18)
                color: ThemeUtils.isDark ? ThemeUtils.colorC1 : ThemeUtils.colorC2
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: ThemeUtils.withAlpha(ThemeUtils.greyColor(400), 90)
    }
}
