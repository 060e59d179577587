import QtQuick
import QtQuick.Controls
import QtTest
import OrvaneDict

TestCase {
    name: "MainWindow"

    function findChild(item, objectName) {
        if (item.objectName === objectName)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], objectName)
            if (found)
                return found
        }
        return null
    }

    function test_frameShowsTheFirstPageAndToasts() {
        const component = Qt.createComponent("qrc:/OrvaneDict/app/Main.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = component.createObject(null)
        verify(window)
        compare(window.title, S.german_dictionary)
        const stack = findChild(window.contentItem, "pageStack")
        verify(stack)
        compare(stack.currentItem.objectName, "HomePage")

        ToastLayer.showText("Hallo", 2000)
        tryVerify(function() {
            const text = findChild(window.contentItem, "toastText")
            return text !== null && text.text === "Hallo"
        })
        ToastLayer.closeAll()
        window.destroy()
    }
}
