import QtQuick
import OrvaneDict

// The runs of a span builder, drawn by SpanText, with a tap target on every tappable word.
//
// For the keyboard the text is one Tab stop: Tab reaches its current word, the arrow keys, Home
// and End move among the words (a roving focus, as in a toolbar), so Tab goes past a sentence
// in one step.
SpanText {
    id: root

    // A pointer tap or a screen reader's press on a word.
    signal wordTapped(string word)
    // Enter, Return or Space (one press, not its repeats) on the focused word.
    signal wordActivated(string word)

    // The word box that Tab reaches.
    property int currentWord: 0
    // A control outside the text that belongs to one of its words while it shows (the popup the
    // word opened), with an `origin` property naming that word's item: Tab from the word goes to
    // it first.
    property Item companion: null

    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    function wordAt(x, y) {
        const boxes = root.wordBoxes
        for (let i = 0; i < boxes.length; ++i) {
            const b = boxes[i]
            if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height)
                return i
        }
        return -1
    }

    // Sets a target on its word's box: once per layout rather than a binding per value.
    function place(target, index) {
        const box = root.wordBoxes[index]
        if (!target || !box)
            return
        target.x = box.x
        target.y = box.y
        target.width = box.width
        target.height = box.height
        target.Accessible.name = box.text
    }

    onLayoutChanged: {
        for (let i = 0; i < targets.count; ++i)
            place(targets.itemAt(i), i)
        if (root.currentWord >= targets.count)
            root.currentWord = 0
    }

    function focusedWord() {
        const focused = root.Window.activeFocusItem
        return focused !== null && focused.parent === root && focused.objectName === "tapableWord"
            ? focused : null
    }

    function activateFocused(event) {
        const focused = root.focusedWord()
        event.accepted = focused !== null
        if (event.accepted && !event.isAutoRepeat)
            root.wordActivated(focused.Accessible.name)
    }
    Keys.onReturnPressed: event => root.activateFocused(event)
    Keys.onEnterPressed: event => root.activateFocused(event)
    Keys.onSpacePressed: event => root.activateFocused(event)

    Keys.onPressed: event => {
        const focused = root.focusedWord()
        if (!focused || event.modifiers !== Qt.NoModifier)
            return
        const next = root.wordBoxTowards(focused.index, event.key)
        if (next < 0)
            return
        // The key is the text's also at its ends: the page does not scroll under the focus.
        event.accepted = true
        if (next !== focused.index)
            targets.itemAt(next).forceActiveFocus(Qt.OtherFocusReason)
    }

    // One pointer area for all the words: a press beside them goes on to what lies below (a block
    // that toggles), a tap is a press and a release on the same word.
    MouseArea {
        property int pressedWord: -1

        anchors.fill: parent
        onPressed: mouse => {
            pressedWord = root.wordAt(mouse.x, mouse.y)
            mouse.accepted = pressedWord >= 0
        }
        onReleased: mouse => {
            const word = pressedWord
            pressedWord = -1
            if (word >= 0 && word === root.wordAt(mouse.x, mouse.y))
                root.wordTapped(root.wordBoxes[word].text)
        }
        onCanceled: pressedWord = -1
    }

    Component {
        id: focusRing
        FocusFrame { radius: 3 }
    }

    // A word is a single light item (its place, its focus and its name): the keys, the pointer
    // and the ring are the text's. By count: a new layout with as many boxes moves the targets
    // instead of making them again.
    Repeater {
        id: targets
        model: root.wordBoxes.length
        onItemAdded: (index, item) => root.place(item, index)

        delegate: Item {
            id: word
            required property int index
            // Made at the first focus: a page of many words makes no rings up front.
            property Item ring: null

            objectName: "tapableWord"
            activeFocusOnTab: word.index === root.currentWord
            Accessible.role: Accessible.Button
            Accessible.focusable: true
            Accessible.focused: word.activeFocus
            Accessible.onPressAction: root.wordTapped(word.Accessible.name)
            onActiveFocusChanged: {
                if (!activeFocus)
                    return
                root.currentWord = word.index
                if (!ring)
                    ring = focusRing.createObject(word)
            }
            Keys.onTabPressed: event => {
                const companion = root.companion
                event.accepted = companion !== null && companion.visible && companion.origin === word
                if (event.accepted)
                    companion.forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }
}
