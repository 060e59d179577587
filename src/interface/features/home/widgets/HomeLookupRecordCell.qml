import QtQuick
import OrvaneDict

// One row of the lookup history: the headword in the serif face, then its tag and first
// explanation, scaled down to fit the line.
Item {
    id: root

    required property string headword
    required property string posAbbr
    required property string cn
    signal tap()

    implicitHeight: 40

    Accessible.role: Accessible.ListItem
    Accessible.name: [root.headword, root.posAbbr, root.cn].filter(t => t.length > 0).join(" ")
    // The list's current row takes its focus.
    Accessible.focusable: true
    Accessible.onPressAction: root.tap()

    Rectangle {
        anchors.fill: parent
        color: ThemeUtils.colorC4
        opacity: area.pressed ? 0.06 : 0
    }

    Row {
        id: line
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Text {
            id: head
            text: root.headword
            color: ThemeUtils.colorC4
            font.family: "Libre"
            font.pixelSize: 18
            font.weight: 700
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }

        Item {
            id: rest
            readonly property real available: Math.max(0, root.width - head.width - line.spacing)
            readonly property real fit: restRow.implicitWidth > 0
                                        ? Math.min(1, available / restRow.implicitWidth) : 1
            width: restRow.implicitWidth * fit
            height: restRow.implicitHeight * fit
            anchors.verticalCenter: parent.verticalCenter

            Row {
                id: restRow
                spacing: 6
                scale: rest.fit
                transformOrigin: Item.TopLeft

                Rectangle {
                    visible: root.posAbbr.length > 0
                    width: tag.implicitWidth + 8
                    height: tag.implicitHeight + 2
                    radius: 2
                    color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 13)
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        id: tag
                        anchors.centerIn: parent
                        text: root.posAbbr
                        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 128)
                        font.pixelSize: 12
                        Accessible.ignored: true
                    }
                }

                Text {
                    text: root.cn
                    color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 200)
                    font.pixelSize: 14
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.ignored: true
                }
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        // The text colour, faint: a grey rule vanished on the dark page.
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 60)
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.tap()
    }
}
