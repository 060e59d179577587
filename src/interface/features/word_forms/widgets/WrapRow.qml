import QtQuick

// Lays its children out in lines of at most maxWidth, wrapping between children, and takes the
// size of what it holds. alignEnd aligns each line to the right; upward stacks the lines from the
// bottom, the first line lowest.
Item {
    id: root

    property real maxWidth: Number.POSITIVE_INFINITY
    property real spacing: 4
    property real lineSpacing: 4
    property bool alignEnd: false
    property bool upward: false

    // Reading the children's sizes here makes the placement follow them.
    readonly property var placement: {
        const items = []
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child.visible && child.implicitWidth > 0)
                items.push({ item: child, w: child.implicitWidth, h: child.implicitHeight })
        }
        const lines = []
        let line = null
        for (const entry of items) {
            if (line && line.w + spacing + entry.w > maxWidth) {
                lines.push(line)
                line = null
            }
            if (!line)
                line = { entries: [entry], w: entry.w, h: entry.h }
            else {
                line.entries.push(entry)
                line.w += spacing + entry.w
                line.h = Math.max(line.h, entry.h)
            }
        }
        if (line)
            lines.push(line)
        let width = 0
        let height = 0
        for (const l of lines) {
            width = Math.max(width, l.w)
            height += l.h
        }
        height += Math.max(0, lines.length - 1) * lineSpacing
        return { lines: lines, width: width, height: height }
    }

    implicitWidth: placement.width
    implicitHeight: placement.height

    function place() {
        const p = placement
        let y = upward ? height : 0
        for (const l of p.lines) {
            if (upward)
                y -= l.h
            let x = alignEnd ? width - l.w : 0
            for (const entry of l.entries) {
                entry.item.x = x
                entry.item.y = y + (l.h - entry.h) / 2
                x += entry.w + spacing
            }
            y += upward ? -lineSpacing : l.h + lineSpacing
        }
    }

    onPlacementChanged: place()
    onWidthChanged: place()
    onHeightChanged: place()
}
