import QtQuick
import OrvaneDict

// A Flickable that scrolls the control with the keyboard focus into view whenever the focus
// moves to something inside it, so Tab can walk a page longer than the window.
Flickable {
    id: root

    // Space kept above and below the focused control.
    property real revealMargin: 12

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() { root.reveal(root.Window.activeFocusItem) }
    }

    function reveal(item) {
        let inside = false
        for (let p = item; p; p = p.parent) {
            if (p === root.contentItem) {
                inside = true
                break
            }
        }
        if (!inside || root.height <= 0)
            return
        const top = item.mapToItem(root.contentItem, 0, 0).y - root.revealMargin
        const bottom = top + item.height + 2 * root.revealMargin
        const maxY = Math.max(0, root.contentHeight - root.height)
        if (top < root.contentY)
            root.contentY = Math.max(0, top)
        else if (bottom > root.contentY + root.height)
            root.contentY = Math.min(maxY, bottom - root.height)
    }
}
