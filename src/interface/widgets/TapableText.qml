import QtQuick
import OrvaneDict

// The runs of a span builder, drawn by SpanText, with a tap target on every tappable word.
SpanText {
    id: root

    signal wordTapped(string word)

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
    }

    // The words' keys: Enter, Return and Space (one press, not its repeats) on a focused word
    // reach the text, which taps that word.
    function tapFocused(event) {
        const focused = root.Window.activeFocusItem
        event.accepted = focused !== null && focused.parent === root && focused.objectName === "tapableWord"
        if (event.accepted && !event.isAutoRepeat)
            root.wordTapped(focused.Accessible.name)
    }
    Keys.onReturnPressed: event => root.tapFocused(event)
    Keys.onEnterPressed: event => root.tapFocused(event)
    Keys.onSpacePressed: event => root.tapFocused(event)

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
            // Made at the first focus: a page of many words makes no rings up front.
            property Item ring: null

            objectName: "tapableWord"
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.focusable: true
            Accessible.focused: word.activeFocus
            Accessible.onPressAction: root.wordTapped(word.Accessible.name)
            onActiveFocusChanged: if (activeFocus && !ring) ring = focusRing.createObject(word)
        }
    }
}
