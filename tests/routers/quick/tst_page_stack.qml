import QtQuick
import QtQuick.Controls
import QtTest
import OrvaneDict

Item {
    id: root
    width: 400
    height: 600

    PageStack {
        id: stack
        anchors.fill: parent
    }

    Component {
        id: lateStack
        PageStack { anchors.fill: parent }
    }

    TextField {
        id: field
        anchors.bottom: parent.bottom
    }

    TestCase {
        name: "PageStack"
        when: windowShown

        function cleanup() {
            while (Navigator.depth > 1)
                Navigator.goBack()
            tryCompare(stack, "depth", 1)
        }

        function test_firstPageIsHome() {
            compare(stack.currentItem.objectName, "HomePage")
        }

        function test_pushShowsPageAndBackPops() {
            Navigator.push("/user/wordbooks")
            tryCompare(stack, "depth", 2)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "WordbooksPage")
            Navigator.goBack()
            tryCompare(stack, "depth", 1)
        }

        function test_unknownPathShowsEmptyPage() {
            Navigator.push("/nowhere")
            tryCompare(stack, "depth", 2)
            compare(stack.currentItem.objectName, "NotFoundPage")
        }

        function test_fadeInDropsFocusAndFades() {
            field.forceActiveFocus()
            verify(field.activeFocus)
            Navigator.fadeIn("/search")
            verify(!field.activeFocus)
            tryCompare(stack, "depth", 2)
            compare(stack.currentItem.objectName, "SearchPage")
            tryCompare(stack, "busy", false, 200)
        }

        function test_stackMadeLateStartsFromTheNavigatorsPages() {
            Navigator.push("/user/wordbooks")
            Navigator.push("/search")
            const late = createTemporaryObject(lateStack, root)
            compare(late.depth, 3)
            compare(late.get(0).objectName, "HomePage")
            compare(late.get(1, StackView.ForceLoad).objectName, "WordbooksPage")
            compare(late.currentItem.objectName, "SearchPage")
            Navigator.goBack()
            tryCompare(late, "depth", 2)
            tryCompare(stack, "depth", 2)
            compare(late.currentItem.objectName, "WordbooksPage")
        }

        function test_goBackDropsFocusFirst() {
            Navigator.push("/search")
            tryCompare(stack, "depth", 2)
            field.forceActiveFocus()
            Navigator.goBack()
            verify(!field.activeFocus)
            tryCompare(stack, "depth", 1)
        }
    }
}
