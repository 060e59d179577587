import QtQuick
import OrvaneDict

// The small dark button that opens the tables of inflected forms. A longer title is scaled down to
// fit the chip, never cut, but not below four fifths: beyond that it takes more lines, broken
// between words ("Verb Conjugation（可分）" in two lines rather than at half its size).
KeyActivated {
    id: root

    property string title
    signal tap()

    readonly property real maxWidth: 94
    readonly property real padding: 6
    readonly property real arrowSize: 12
    readonly property real smallestScale: 0.8
    // The title's room at the smallest scale.
    readonly property real titleRoom: (maxWidth - 2 * padding - 2 - arrowSize) / smallestScale
    readonly property real contentWidth: titleBox.width + 2 + arrowSize
    readonly property real fitScale: Math.min(1, (maxWidth - 2 * padding) / Math.max(1, contentWidth))
    // greyColor() is a function: reading isDark makes the texts follow a change of appearance.
    readonly property color inkColor: (ThemeUtils.isDark, ThemeUtils.greyColor(0))

    implicitWidth: Math.min(maxWidth, contentWidth * fitScale + 2 * padding)
    implicitHeight: Math.max(26, titleBox.height * fitScale + 8)

    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.onPressAction: root.tap()

    onActivated: root.tap()

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 222)
        opacity: mouse.pressed ? 0.8 : 1
    }

    // Made while the chip has the focus: a list of rows makes no ring for each of its chips.
    Loader {
        anchors.fill: parent
        z: 1000
        active: root.activeFocus
        sourceComponent: FocusFrame {
            active: root.activeFocus
            radius: 5
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 2
        scale: root.fitScale

        // As wide as the title's widest line, a word longer than the room included.
        Item {
            id: titleBox
            width: Math.ceil(label.contentWidth)
            height: label.contentHeight
            anchors.verticalCenter: parent.verticalCenter

            Text {
                id: label
                objectName: "chipLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, root.titleRoom)
                text: root.title
                color: root.inkColor
                font.pixelSize: 10
                font.weight: 600
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
        }

        TintedIcon {
            objectName: "chipArrow"
            size: root.arrowSize
            name: "arrow_forward"
            color: ThemeUtils.withAlpha(root.inkColor, 230)
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: root.tap()
    }
}
