import QtQuick
import OrvaneDict

// The faint right-pointing chevron at the end of list rows.
Canvas {
    id: root

    readonly property color strokeColor: ThemeUtils.withAlpha(ThemeUtils.colorC4, 38)

    implicitWidth: 18
    implicitHeight: 18
    Accessible.ignored: true

    onStrokeColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        // An open chevron on a 24-unit grid, scaled to the item.
        const s = Math.min(width, height) / 24
        ctx.scale(s, s)
        ctx.strokeStyle = root.strokeColor
        ctx.lineWidth = 2
        ctx.lineCap = "square"
        ctx.lineJoin = "miter"
        ctx.beginPath()
        ctx.moveTo(9.5, 6.5)
        ctx.lineTo(15, 12)
        ctx.lineTo(9.5, 17.5)
        ctx.stroke()
    }
}
