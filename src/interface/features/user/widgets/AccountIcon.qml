import QtQuick
import OrvaneDict

// A person in a circle, filled or outlined.
Canvas {
    id: icon

    property bool filled: false
    property color color: ThemeUtils.colorC4

    implicitWidth: 26
    implicitHeight: 26
    Accessible.ignored: true
    onFilledChanged: requestPaint()
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const s = Math.min(width, height) / 24
        ctx.scale(s, s)
        ctx.lineWidth = 1.6
        ctx.strokeStyle = icon.color
        ctx.fillStyle = icon.color
        ctx.beginPath()
        ctx.arc(12, 12, 10.5, 0, 2 * Math.PI)
        if (icon.filled)
            ctx.fill()
        else
            ctx.stroke()
        const inner = icon.filled ? ThemeUtils.colorC0 : icon.color
        ctx.strokeStyle = inner
        ctx.fillStyle = inner
        ctx.beginPath()
        ctx.arc(12, 9.5, 3.6, 0, 2 * Math.PI)
        ctx.stroke()
        ctx.beginPath()
        ctx.arc(12, 21, 6.5, Math.PI * 1.15, Math.PI * 1.85)
        ctx.stroke()
    }
}
