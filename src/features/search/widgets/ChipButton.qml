import QtQuick
import OrvaneDict

// The small dark button that opens the tables of inflected forms. A long title is scaled down to
// fit the chip, never cut.
Item {
    id: root

    property string title
    signal tap()

    readonly property real maxWidth: 94
    readonly property real padding: 6
    readonly property real arrowSize: 12
    readonly property real contentWidth: label.implicitWidth + 2 + arrowSize
    readonly property real fitScale: Math.min(1, (maxWidth - 2 * padding) / Math.max(1, contentWidth))

    implicitWidth: Math.min(maxWidth, contentWidth + 2 * padding)
    implicitHeight: Math.max(26, label.implicitHeight + 8)

    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.onPressAction: root.tap()

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 222)
        opacity: mouse.pressed ? 0.8 : 1
    }

    Row {
        anchors.centerIn: parent
        spacing: 2
        scale: root.fitScale

        Text {
            id: label
            text: root.title
            color: ThemeUtils.greyColor(0)
            font.pixelSize: 10
            font.weight: 600
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }

        Canvas {
            id: arrow
            width: root.arrowSize
            height: root.arrowSize
            anchors.verticalCenter: parent.verticalCenter
            readonly property color strokeColor: ThemeUtils.withAlpha(ThemeUtils.greyColor(0), 230)
            onStrokeColorChanged: requestPaint()
            Accessible.ignored: true
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const s = Math.min(width, height) / 24
                ctx.scale(s, s)
                ctx.strokeStyle = strokeColor
                ctx.lineWidth = 2.5
                ctx.beginPath()
                ctx.moveTo(4, 12)
                ctx.lineTo(19, 12)
                ctx.moveTo(13, 6)
                ctx.lineTo(19, 12)
                ctx.lineTo(13, 18)
                ctx.stroke()
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: root.tap()
    }
}
