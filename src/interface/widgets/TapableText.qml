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

    // One pointer area for all the words, so a word is a single light item: a press beside the
    // words goes on to what lies below (a block that toggles), a tap is a press and a release on
    // the same word.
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

    // By count: a new layout with as many boxes moves the targets instead of making them again.
    Repeater {
        model: root.wordBoxes.length

        delegate: KeyActivated {
            id: word
            required property int index
            readonly property var box: index < root.wordBoxes.length ? root.wordBoxes[index]
                                                                     : ({text: "", x: 0, y: 0, width: 0, height: 0})
            // Made at the first focus: a page of many words makes no rings up front.
            property Item ring: null

            objectName: "tapableWord"
            x: box.x
            y: box.y
            width: box.width
            height: box.height

            Accessible.role: Accessible.Button
            Accessible.name: box.text
            Accessible.onPressAction: if (word.enabled) word.activated()
            onActivated: root.wordTapped(box.text)
            onActiveFocusChanged: if (activeFocus && !ring) ring = focusRing.createObject(word)
        }
    }
}
