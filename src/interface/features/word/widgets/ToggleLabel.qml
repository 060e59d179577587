import QtQuick
import OrvaneDict

// "More" with a downward arrow or "Less" with an upward one.
TapButton {
    id: root

    property string text
    property bool pointsUp: false

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    focusRadius: 3
    Accessible.name: root.text

    Row {
        id: row
        spacing: 2

        Text {
            text: root.text
            color: ThemeUtils.colorC2
            font.pixelSize: 13
            font.weight: Font.Medium
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }

        Canvas {
            width: 12
            height: 12
            anchors.verticalCenter: parent.verticalCenter
            readonly property color tint: ThemeUtils.colorC2
            readonly property bool up: root.pointsUp
            onTintChanged: requestPaint()
            onUpChanged: requestPaint()
            Accessible.ignored: true
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = tint
                ctx.lineWidth = 1.8
                ctx.lineCap = "round"
                ctx.beginPath()
                if (up) {
                    ctx.moveTo(2, 8); ctx.lineTo(6, 4); ctx.lineTo(10, 8)
                } else {
                    ctx.moveTo(2, 4); ctx.lineTo(6, 8); ctx.lineTo(10, 4)
                }
                ctx.stroke()
            }
        }
    }
}
