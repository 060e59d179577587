import QtQuick
import OrvaneDict

// A row or drawn button that the keyboard runs: Enter, Return and Space activate it, the menu key
// (or Shift+F10) asks for what a long press shows. Its focus ring is drawn inside, because rows
// fill clipped lists edge to edge.
KeyActivated {
    id: root

    signal menuRequested()

    Keys.onMenuPressed: event => { event.accepted = true; root.menuRequested() }
    Keys.onPressed: event => {
        if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
            event.accepted = true
            root.menuRequested()
        }
    }

    // Made while the row has the focus: a list makes no ring for each of its rows.
    Loader {
        anchors.fill: parent
        z: 1000
        active: root.activeFocus
        sourceComponent: FocusFrame {
            active: root.activeFocus
            offset: -2
            radius: 6
        }
    }
}
