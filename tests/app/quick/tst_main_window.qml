import QtQuick
import QtQuick.Controls
import QtTest
import OrvaneDict

TestCase {
    name: "MainWindow"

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

    // Back closes what lies above the page before it pops the page.
    function test_backClosesThePopupThenThePage() {
        const component = Qt.createComponent("qrc:/OrvaneDict/app/Main.qml")
        const window = component.createObject(null)
        const stack = findChild(window.contentItem, "pageStack")
        const back = findChild(window, "backShortcut")
        verify(back)
        Navigator.push("/search")
        tryCompare(stack, "depth", 2)
        const popup = ToastLayer.showPopup("qrc:/OrvaneDict/routers/NotFoundPage.qml", {}, { group: ToastLayer.dialogGroup })

        back.activated()
        verify(!ToastLayer.isPopupOpen(popup))
        compare(Navigator.depth, 2)
        back.activated()
        compare(Navigator.depth, 1)
        tryCompare(stack, "depth", 1)
        window.destroy()
    }
}
