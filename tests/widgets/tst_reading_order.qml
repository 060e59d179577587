import QtQuick
import QtTest
import OrvaneDict

// A list whose rows come in above the others, as the lookup history's newest does, and whose
// rows move: the rows' order among their parent's children, which is what a screen reader
// reads, follows the screen.
Item {
    id: root
    width: 200
    height: 400

    ListModel { id: rows }

    ListView {
        id: list
        anchors.fill: parent
        model: rows
        delegate: Rectangle {
            required property string name
            objectName: name
            width: ListView.view.width
            height: 30
        }
        ReadingOrder { target: list.contentItem }
    }

    TestCase {
        name: "ReadingOrder"
        when: windowShown

        function shownRows() {
            const shown = []
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const c = list.contentItem.children[i]
                if (c.objectName.length > 0 && c.visible)
                    shown.push(c)
            }
            return shown
        }
        function drawn() {
            return shownRows().sort((a, b) => a.y - b.y).map(c => c.objectName).join(",")
        }
        function read() {
            return shownRows().map(c => c.objectName).join(",")
        }

        function test_rowsAreReadAsDrawn() {
            for (const name of ["c", "b", "a"])
                rows.insert(0, { name: name })
            tryCompare(list, "count", 3)
            tryVerify(() => drawn() === "a,b,c")
            tryVerify(() => read() === "a,b,c", 5000, "read " + read())
            rows.move(2, 0, 1)
            tryVerify(() => drawn() === "c,a,b")
            tryVerify(() => read() === "c,a,b", 5000, "read " + read())
        }
    }
}
