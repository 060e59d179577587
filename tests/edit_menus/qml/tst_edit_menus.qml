import QtQuick
import QtQuick.Controls
import QtTest
import OrvaneDict
import OrvaneDictTesting

// The selection menus of the search field and of the texts a learner copies from: the headword,
// the plural and the text to translate (all three are selectable labels).
Item {
    id: host
    width: 400
    height: 700

    Component {
        id: searchComponent
        SearchPage { width: 400; height: 700 }
    }
    Component {
        id: labelComponent
        SelectableLabel { text: "Häuser" }
    }
    TextField {
        id: pasteTarget
        y: 650
        width: 200
    }

    TestCase {
        name: "EditMenus"
        when: windowShown

        function init() {
            verify(DictionaryTesting.signIn())
            DictionaryTesting.resetNavigator()
            pasteTarget.clear()
        }

        function labels(menu) {
            const out = []
            for (let i = 0; i < menu.count; ++i)
                out.push(menu.itemAt(i).text)
            return out
        }

        function trigger(menu, action) {
            menu.popup()
            const item = findChild(menu.contentItem, "menu_" + action)
            verify(item, action)
            item.triggered()
            menu.close()
        }

        function test_searchFieldCopiesCutsPastesAndSelects() {
            const page = createTemporaryObject(searchComponent, host)
            const field = findChild(page, "search_text_field")
            tryCompare(field, "activeFocus", true)
            const menu = field.editMenu
            compare(labels(menu), [EditMenuTexts.label("copy"), EditMenuTexts.label("cut"),
                                   EditMenuTexts.label("paste"), S.select_all])
            field.text = "Haus"
            field.deselect()
            trigger(menu, "selectAll")
            compare(field.selectedText, "Haus")
            trigger(menu, "cut")
            compare(field.text, "")
            trigger(menu, "paste")
            compare(field.text, "Haus")
            trigger(menu, "selectAll")
            trigger(menu, "copy")
            pasteTarget.paste()
            compare(pasteTarget.text, "Haus")
        }

        function test_selectableLabelCopiesAndSelectsOnly() {
            const label = createTemporaryObject(labelComponent, host)
            // Made by the first right click, not up front.
            compare(label.editMenu, null)
            mouseClick(label, 5, 5, Qt.RightButton)
            tryVerify(() => label.editMenu !== null && label.editMenu.opened)
            const menu = label.editMenu
            menu.close()
            tryVerify(() => !menu.visible)
            compare(labels(menu), [EditMenuTexts.label("copy"), S.select_all])
            trigger(menu, "selectAll")
            compare(label.selectedText, "Häuser")
            trigger(menu, "copy")
            pasteTarget.paste()
            compare(pasteTarget.text, "Häuser")
        }
    }
}
