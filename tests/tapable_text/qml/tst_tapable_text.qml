import QtQuick
import QtTest
import OrvaneDict
import "../../support/qml/find.js" as Find

Item {
    id: root
    width: 400
    height: 300

    // What lies below the text, as a block that toggles when tapped beside its words.
    MouseArea {
        id: below
        anchors.fill: text
        property int taps: 0
        onClicked: ++taps
    }

    // Tab stops before and after the text.
    Item {
        id: before
        objectName: "before"
        activeFocusOnTab: true
        width: 10
        height: 10
    }

    TapableText {
        id: text
        width: 300
        color: "black"
        highlightColor: "blue"
        font.pixelSize: 20
        // Plain, a dotted word, a word without a mark, a highlighted word.
        readonly property var sample: [
            {text: "zu ", kind: 0},
            {text: "Hause", kind: 1, lineColor: "#ff0000"},
            {text: " ", kind: 0},
            {text: "nach", kind: 2},
            {text: " ", kind: 0},
            {text: "gehe", kind: 3}
        ]
        runs: sample
    }

    Item {
        id: after
        objectName: "after"
        y: 200
        activeFocusOnTab: true
        width: 10
        height: 10
    }

    // What a word's popup would be: Tab from the word that opened it goes to it.
    Item {
        id: companion
        objectName: "companion"
        property Item origin: null
        y: 250
        width: 10
        height: 10
    }

    SignalSpy {
        id: tapped
        target: text
        signalName: "wordTapped"
    }

    SignalSpy {
        id: activated
        target: text
        signalName: "wordActivated"
    }

    TestCase {
        name: "TapableText"
        when: windowShown

        function init() {
            text.maximumLineCount = 0
            text.width = 300
            text.runs = text.sample
            // The focus leaves the words first: a focused word keeps its Tab stop.
            before.forceActiveFocus()
            text.currentWord = 0
            text.companion = null
            tapped.clear()
            activated.clear()
        }

        function test_tapTargetsOnTappableWordsOnly() {
            const words = Find.children(text, "tapableWord").map(t => t.Accessible.name)
            compare(words, ["Hause", "nach"])
            compare(text.Accessible.name, "zu Hause nach gehe")
            compare(text.Accessible.role, Accessible.StaticText)
            compare(Find.children(text, "tapableWord")[0].Accessible.role, Accessible.Button)
        }

        function test_tapReportsTheWord() {
            const target = Find.children(text, "tapableWord")[1]
            mouseClick(target)
            compare(tapped.count, 1)
            compare(tapped.signalArguments[0][0], "nach")
            // A tap on the highlighted word reports nothing.
            const box = Find.children(text, "tapableWord")[1]
            mouseClick(text, box.x + box.width + 40, box.y + box.height / 2)
            compare(tapped.count, 1)
        }

        // A press beside the words goes on to what lies below; a press on one word released on
        // another is no tap; Enter on a focused word activates it, with its focus ring shown.
        function test_tapsBesideAndAcrossTheWords() {
            below.taps = 0
            const words = Find.children(text, "tapableWord")
            mouseClick(text, 2, words[0].y + words[0].height / 2)
            compare(below.taps, 1)
            compare(tapped.count, 0)
            mousePress(words[0])
            mouseRelease(words[1])
            compare(tapped.count, 0)
            compare(below.taps, 1)
            words[1].forceActiveFocus()
            const ring = Find.first(words[1], c => c.objectName === "focusFrame")
            verify(ring && ring.visible)
            keyClick(Qt.Key_Return)
            compare(tapped.count, 0)
            compare(activated.count, 1)
            compare(activated.signalArguments[0][0], "nach")
            // Narrower, the words wrap and their targets follow them.
            text.width = 70
            const moved = Find.children(text, "tapableWord")
            compare(moved.map(t => t.Accessible.name), ["Hause", "nach"])
            verify(moved[1].y > 0)
            mouseClick(moved[1])
            compare(tapped.count, 1)
            compare(tapped.signalArguments[0][0], "nach")
        }

        function focused() {
            return root.Window.activeFocusItem
        }

        // The text is one Tab stop: Tab reaches its current word and then leaves it; the arrow
        // keys, Home and End move among the words and take the current word with them.
        function test_oneTabStopWithArrowKeys() {
            before.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            compare(focused().Accessible.name, "Hause")
            compare(focused().Accessible.focused, true)
            keyClick(Qt.Key_Tab)
            compare(focused(), after)
            keyClick(Qt.Key_Backtab)
            compare(focused().Accessible.name, "Hause")

            const steps = [[Qt.Key_Right, "nach"], [Qt.Key_Right, "nach"], [Qt.Key_Left, "Hause"],
                           [Qt.Key_End, "nach"], [Qt.Key_Home, "Hause"], [Qt.Key_Left, "Hause"]]
            for (const [key, name] of steps) {
                keyClick(key)
                compare(focused().Accessible.name, name, "after key " + key)
            }
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_Tab)
            compare(focused(), after)
            keyClick(Qt.Key_Backtab)
            compare(focused().Accessible.name, "nach")
            const ring = Find.first(focused(), c => c.objectName === "focusFrame")
            verify(ring && ring.visible)
            keyClick(Qt.Key_Space)
            compare(activated.signalArguments[0][0], "nach")

            // Wrapped, Up and Down move by lines.
            text.width = 70
            const words = Find.children(text, "tapableWord")
            verify(words[1].y > words[0].y)
            keyClick(Qt.Key_Up)
            compare(focused().Accessible.name, "Hause")
            keyClick(Qt.Key_Down)
            compare(focused().Accessible.name, "nach")
            compare(tapped.count, 0)
        }

        // A popup a word opened comes right after that word for Tab; from the other words Tab
        // leaves the text as usual.
        function test_tabLeadsToTheCompanionOfItsWord() {
            const words = Find.children(text, "tapableWord")
            companion.origin = words[1]
            text.companion = companion
            words[0].forceActiveFocus()
            keyClick(Qt.Key_Tab)
            compare(focused(), after)
            words[1].forceActiveFocus()
            keyClick(Qt.Key_Tab)
            compare(focused(), companion)
        }

        function test_dottedUnderlineUnderTheMarkedWordOnly() {
            const hause = Find.children(text, "tapableWord")[0]
            const image = grabImage(text)
            // Scan the rows under the word's glyphs for the line colour.
            function redInRow(x0, x1, y) {
                let red = 0, other = 0
                for (let x = Math.ceil(x0) + 1; x < Math.floor(x1) - 1; ++x) {
                    const c = image.pixel(x, y)
                    if (c.r > 0.6 && c.g < 0.4 && c.b < 0.4)
                        ++red
                    else
                        ++other
                }
                return {red: red, other: other}
            }
            let found = null
            for (let y = Math.max(0, Math.floor(hause.y + hause.height / 2)); y < image.height; ++y) {
                const counts = redInRow(hause.x, hause.x + hause.width, y)
                if (counts.red > 0) {
                    found = counts
                    break
                }
            }
            verify(found !== null, "no underline under the marked word")
            // Dots: the line has gaps.
            verify(found.other > 0 && found.red > 0)
            const nach = Find.children(text, "tapableWord")[1]
            for (let y = Math.max(0, Math.floor(nach.y)); y < image.height; ++y)
                compare(redInRow(nach.x, nach.x + nach.width, y).red, 0)
        }

        function test_cutAfterMaximumLines() {
            text.maximumLineCount = 0
            const many = []
            for (let i = 0; i < 60; ++i)
                many.push({text: "Wort ", kind: 0})
            text.runs = many
            verify(text.lineCount > 2)
            text.maximumLineCount = 2
            compare(text.lineCount, 2)
            verify(text.truncated)
        }
    }
}
