import QtQuick
import OrvaneDict

// The audio icon: a few bars of a sound wave in colorC2.
Canvas {
    id: root

    readonly property color tint: ThemeUtils.colorC2

    implicitWidth: 22
    implicitHeight: 22
    onTintChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const s = Math.min(width, height) / 24
        ctx.scale(s, s)
        ctx.strokeStyle = root.tint
        ctx.lineWidth = 2.4
        ctx.lineCap = "round"
        const bars = [[3, 5], [7.5, 8], [12, 10], [16.5, 7], [21, 4]]
        ctx.beginPath()
        for (const bar of bars) {
            ctx.moveTo(bar[0], 12 - bar[1])
            ctx.lineTo(bar[0], 12 + bar[1])
        }
        ctx.stroke()
    }
}
