import QtQuick
import OrvaneDict

// The line icons of the wordbook screens, drawn on a 24-unit grid.
Canvas {
    id: root

    // book, check, listAdd, plus, delete, rename, clock, sortAlpha, mail, list, move, exit, more,
    // search, circle, circleFilled
    property string name
    property color color: ThemeUtils.colorC4
    property real size: 20

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    onNameChanged: requestPaint()
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const s = Math.min(width, height) / 24
        ctx.scale(s, s)
        ctx.strokeStyle = root.color
        ctx.fillStyle = root.color
        ctx.lineWidth = 2
        ctx.lineCap = "round"
        ctx.lineJoin = "round"
        const line = (pts) => {
            ctx.beginPath()
            ctx.moveTo(pts[0], pts[1])
            for (let i = 2; i < pts.length; i += 2)
                ctx.lineTo(pts[i], pts[i + 1])
            ctx.stroke()
        }
        const circle = (x, y, r, fill) => {
            ctx.beginPath()
            ctx.arc(x, y, r, 0, 2 * Math.PI)
            if (fill) ctx.fill(); else ctx.stroke()
        }
        switch (root.name) {
        case "book":
            line([5, 4, 5, 20, 19, 20, 19, 4, 5, 4]); line([9, 4, 9, 20]); break
        case "check":
            line([4, 12.5, 9.5, 18, 20, 6.5]); break
        case "listAdd":
            line([3, 6, 14, 6]); line([3, 11, 14, 11]); line([3, 16, 10, 16]); line([17, 13, 17, 21]); line([13, 17, 21, 17]); break
        case "plus":
            line([12, 5, 12, 19]); line([5, 12, 19, 12]); break
        case "delete":
            line([4, 6, 20, 6]); line([9, 6, 9, 3.5, 15, 3.5, 15, 6]); line([6, 6, 7, 20, 17, 20, 18, 6]); line([10, 10, 10, 16]); line([14, 10, 14, 16]); break
        case "rename":
            line([4, 20, 4, 16, 15, 5, 19, 9, 8, 20, 4, 20]); line([13, 7, 17, 11]); break
        case "clock":
            circle(12, 12, 8.5, false); line([12, 7, 12, 12, 15.5, 14]); break
        case "sortAlpha":
            line([3, 17, 6, 7, 9, 17]); line([4.2, 13.5, 7.8, 13.5]); line([12, 7, 17, 7, 12, 17, 17, 17]); line([20, 6, 20, 18]); line([18, 16, 20, 18, 22, 16]); break
        case "mail":
            line([3, 6, 21, 6, 21, 18, 3, 18, 3, 6]); line([3, 6.5, 12, 13, 21, 6.5]); break
        case "list":
            line([8, 6, 20, 6]); line([8, 12, 20, 12]); line([8, 18, 20, 18]); circle(4, 6, 1, true); circle(4, 12, 1, true); circle(4, 18, 1, true); break
        case "move":
            line([3, 12, 19, 12]); line([14, 7, 19, 12, 14, 17]); line([21, 5, 21, 19]); break
        case "exit":
            line([10, 4, 4, 4, 4, 20, 10, 20]); line([9, 12, 20, 12]); line([16, 8, 20, 12, 16, 16]); break
        case "more":
            circle(12, 5, 1.8, true); circle(12, 12, 1.8, true); circle(12, 19, 1.8, true); break
        case "search":
            circle(10.5, 10.5, 6, false); line([15, 15, 20, 20]); break
        case "circle":
            circle(12, 12, 8, false); break
        case "circleFilled":
            circle(12, 12, 9, true); break
        }
    }
}
