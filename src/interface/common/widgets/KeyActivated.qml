import QtQuick
import OrvaneDict

// What every control of ours that the keyboard runs shares: Tab reaches it, and Enter, Return and
// Space (one press, not its repeats) emit `activated`. The look, the pointer and the ring are the
// using control's.
Item {
    id: root

    signal activated()

    activeFocusOnTab: enabled
    Accessible.focusable: true
    Accessible.focused: activeFocus

    Keys.onReturnPressed: event => { event.accepted = true; root.activated() }
    Keys.onEnterPressed: event => { event.accepted = true; root.activated() }
    Keys.onSpacePressed: event => {
        event.accepted = true
        if (!event.isAutoRepeat)
            root.activated()
    }
}
