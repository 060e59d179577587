import QtQuick
import QtQuick.Layouts
import OrvaneDict

// The row of one dictionary entry; its rules live in SearchResultWordCellModel.
Item {
    id: root

    // The entry as the models and routes carry it.
    property var word
    // The user's lookup record when the row is history, else null; its contents are not shown.
    property var lookupRecord: null
    property bool showsChevron: false
    property bool opensWordPage: true
    property bool selectable: false
    property bool selected: false

    // Every tap, before any navigation.
    signal tap()

    readonly property alias cellModel: cellModel
    readonly property bool isHistory: root.lookupRecord !== null && root.lookupRecord !== undefined

    implicitHeight: Math.max(45, layout.implicitHeight + 16)
    implicitWidth: layout.implicitWidth

    SearchResultWordCellModel {
        id: cellModel
        word: root.word
        opensWordPage: root.opensWordPage
        onTapped: root.tap()
    }

    Accessible.role: Accessible.ListItem
    Accessible.name: cellModel.accessibleText
    Accessible.selectable: root.selectable
    Accessible.selected: root.selected
    Accessible.onPressAction: cellModel.tap()

    Rectangle {
        anchors.fill: parent
        color: ThemeUtils.colorC4
        opacity: rowArea.pressed ? 0.06 : 0
    }

    MouseArea {
        id: rowArea
        anchors.fill: parent
        onClicked: cellModel.tap()
    }

    RowLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Canvas {
            id: clockMark
            objectName: "historyMark"
            visible: root.isHistory
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            readonly property color strokeColor: ThemeUtils.withAlpha(ThemeUtils.colorC4, 38)
            onStrokeColorChanged: requestPaint()
            Accessible.ignored: true
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = strokeColor
                ctx.lineWidth = 1.8
                ctx.beginPath()
                ctx.arc(10, 10, 8, 0, 2 * Math.PI)
                ctx.moveTo(10, 5)
                ctx.lineTo(10, 10)
                ctx.lineTo(13.5, 12)
                ctx.stroke()
            }
        }

        Rectangle {
            objectName: "selectionMark"
            visible: root.selectable
            Layout.preferredWidth: 10
            Layout.preferredHeight: 10
            radius: 5
            color: root.selected ? ThemeUtils.colorC2 : "transparent"
            border.width: root.selected ? 0 : 1
            border.color: ThemeUtils.brighten(ThemeUtils.colorC2, 20)
        }

        Text {
            objectName: "headword"
            text: cellModel.headword
            color: ThemeUtils.colorC4
            font.pixelSize: 14
            font.weight: 700
            wrapMode: Text.Wrap
            Layout.maximumWidth: root.width * 0.45
            Layout.alignment: Qt.AlignVCenter
            Accessible.ignored: true
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Rectangle {
                    objectName: "posTag"
                    visible: cellModel.tagLabel.length > 0
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: tagText.implicitWidth + 8
                    implicitHeight: tagText.implicitHeight + 2
                    radius: 2
                    color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 5)

                    Text {
                        id: tagText
                        anchors.centerIn: parent
                        text: cellModel.tagLabel
                        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 115)
                        font.pixelSize: 12
                        font.weight: 500
                        Accessible.ignored: true
                    }
                }

                Text {
                    objectName: "explanation"
                    Layout.fillWidth: true
                    text: cellModel.explanation
                    color: ThemeUtils.colorC4
                    font.pixelSize: 12
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }

            TagWidget {
                objectName: "nounRow"
                visible: cellModel.showsNounRow
                prefix: cellModel.pluralPrefix
                text: cellModel.pluralText
                fontSize: 12
                horizontalPadding: 8
                verticalPadding: 2
            }

            Flow {
                objectName: "formChips"
                visible: chips.count > 0
                Layout.fillWidth: true
                spacing: 6

                Repeater {
                    id: chips
                    model: cellModel.chipTitles
                    delegate: ChipButton {
                        required property int index
                        required property string modelData
                        title: modelData
                        onTap: cellModel.tapChip(index)
                    }
                }
            }
        }

        ChevronRight {
            visible: root.showsChevron
            Layout.alignment: Qt.AlignVCenter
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
