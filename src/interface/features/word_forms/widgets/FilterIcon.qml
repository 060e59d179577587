import QtQuick

// The outlined funnel of the filter button.
Canvas {
    id: root

    property color color: "black"

    implicitWidth: 20
    implicitHeight: 20
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const s = Math.min(width, height) / 24
        ctx.scale(s, s)
        ctx.strokeStyle = root.color
        ctx.lineWidth = 2
        ctx.lineJoin = "round"
        ctx.beginPath()
        ctx.moveTo(4, 5)
        ctx.lineTo(20, 5)
        ctx.lineTo(14, 12.5)
        ctx.lineTo(14, 19)
        ctx.lineTo(10, 21)
        ctx.lineTo(10, 12.5)
        ctx.closePath()
        ctx.stroke()
    }
}
