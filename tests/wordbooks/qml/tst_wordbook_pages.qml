import QtQuick
import QtTest
import OrvaneDict
import WordbooksTestSupport

Item {
    id: root
    width: 420
    height: 700

    Loader { id: pageLoader; anchors.fill: parent }

    ToastOverlay { id: overlay; anchors.fill: parent; z: 10 }

    TestCase {
        name: "WordbookPages"
        when: windowShown

        function initTestCase() {
            WordbooksTestSupport.seed("Reise", 3)
            WordbooksTestSupport.seed("Leer", 0)
        }

        function init() {
            WordbooksTestSupport.reset()
            ToastLayer.closeAll()
        }

        function cleanup() {
            pageLoader.source = ""
        }

        function cells() {
            const list = findChild(pageLoader.item, "wordbookList")
            const out = []
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const c = findChild(list.contentItem.children[i], "wordbookCell")
                if (c)
                    out.push(c)
            }
            return out.sort((a, b) => a.mapToItem(root, 0, 0).y - b.mapToItem(root, 0, 0).y)
        }

        // Every item named `name` below `item`, top to bottom.
        function allNamed(item, name) {
            const out = []
            const walk = it => {
                if (it.objectName === name)
                    out.push(it)
                for (let i = 0; i < it.children.length; ++i)
                    walk(it.children[i])
            }
            walk(item)
            return out.sort((a, b) => a.mapToItem(root, 0, 0).y - b.mapToItem(root, 0, 0).y)
        }

        function test_1_wordbooksPageSpinsThenListsTheWordbooks() {
            pageLoader.source = "qrc:/OrvaneDict/features/user/wordbooks/page/WordbooksPage.qml"
            WordbooksTestSupport.loadWordbooks(300)
            const spinner = findChild(pageLoader.item, "wordbooksSpinner")
            verify(spinner.visible)
            tryCompare(spinner, "visible", false, 5000)
            tryVerify(() => cells().length === 3)
            const rows = cells()
            compare(rows[0].name, "Default")
            compare(rows[1].name, "Reise")
            compare(rows[1].wordCount, 3)
            compare(rows[2].wordCount, 0)
            // The default wordbook was made at sign-in, before the others.
            compare(rows.filter(r => r.mostRecent).length, 1)
            verify(!rows[0].mostRecent)
            for (const r of rows)
                compare(findChild(r, "mostRecentMark").visible, r.mostRecent)
        }

        function test_2_createDialogActionWaitsForAName() {
            pageLoader.source = "qrc:/OrvaneDict/features/user/wordbooks/page/WordbooksPage.qml"
            tryVerify(() => cells().length === 3)
            const create = findChild(pageLoader.item.viewModel ? pageLoader.item : null, "createWordbookRow")
            verify(create)
            mouseClick(create)
            tryVerify(() => findChild(overlay, "textDialog") !== null)
            const dialog = findChild(overlay, "textDialog")
            const action = findChild(dialog, "actionButton")
            verify(!action.enabled)
            const field = findChild(dialog, "nameField")
            field.forceActiveFocus()
            keyClick(Qt.Key_N)
            tryCompare(action, "enabled", true)
            mouseClick(findChild(dialog, "cancelButton"))
            tryVerify(() => findChild(overlay, "textDialog") === null)
        }

        function test_3_wordbookPageListsWordsAndEditingBar() {
            WordbooksTestSupport.loadWordbooks(0)
            tryVerify(() => WordbooksTestSupport.wordbookNamed("Reise") !== undefined)
            pageLoader.setSource("qrc:/OrvaneDict/features/user/wordbooks/page/WordbookPage.qml",
                                 { wordbook: WordbooksTestSupport.wordbookNamed("Reise") })
            const page = pageLoader.item
            compare(findChild(page, "wordbookTitle").text, "Reise")
            const list = findChild(page, "wordList")
            tryCompare(list, "count", 3)
            const vm = page.viewModel
            // The sort drop-down shows and changes the view model's order.
            const sort = findChild(page, "sortDropDown")
            compare(sort.currentIndex, 0)
            mouseClick(sort)
            tryCompare(sort.popup, "opened", true)
            mouseClick(sort.popup.contentItem.itemAtIndex(1))
            tryCompare(vm, "sortIndex", 1)
            tryCompare(sort.popup, "visible", false)
            compare(sort.currentIndex, 1)
            compare(sort.displayText, S.sort_by_alphabet)
            verify(vm.canEdit)
            vm.edit()
            const bar = findChild(page, "editingControlBar")
            tryCompare(bar, "visible", true)
            waitForRendering(page)
            const selectAll = findChild(bar, "selectAllButton")
            compare(selectAll.icon, "circle")
            verify(!findChild(bar, "moveButton").enabledAction)
            verify(!findChild(bar, "removeButton").enabledAction)
            verify(findChild(bar, "exitButton").enabledAction)
            mouseClick(selectAll)
            tryCompare(selectAll, "icon", "circleFilled")
            verify(findChild(bar, "moveButton").enabledAction)
            mouseClick(findChild(bar, "moveButton"))
            tryVerify(() => findChild(overlay, "wordbookPicker") !== null)
            const picker = findChild(overlay, "wordbookPicker")
            // Every wordbook but this one, and the create row.
            compare(page.viewModel.pickerRows.count, 2)
            verify(findChild(picker, "pickerCreateRow"))
            ToastLayer.closeAll()
            mouseClick(findChild(bar, "exitButton"))
            tryCompare(bar, "visible", false)
            verify(vm.canEdit)
        }

        function test_4_emptyWordbookShowsTheSearchButton() {
            WordbooksTestSupport.loadWordbooks(0)
            tryVerify(() => WordbooksTestSupport.wordbookNamed("Leer") !== undefined)
            pageLoader.setSource("qrc:/OrvaneDict/features/user/wordbooks/page/WordbookPage.qml",
                                 { wordbook: WordbooksTestSupport.wordbookNamed("Leer") })
            const button = findChild(pageLoader.item, "searchWordsButton")
            tryCompare(button, "visible", true)
            waitForRendering(pageLoader.item)
            verify(!pageLoader.item.viewModel.canEdit)
            mouseClick(button)
            tryCompare(Navigator, "currentPath", "/search")
        }
    
        function test_5_wordPageMenuMarksTheWordbooksHoldingTheWord() {
            WordbooksTestSupport.loadWordbooks(0)
            tryVerify(() => WordbooksTestSupport.wordbookNamed("Reise") !== undefined)
            pageLoader.setSource("qrc:/OrvaneDict/features/word/widgets/WordbookSlot.qml",
                                 { word: WordbooksTestSupport.word("Reise00001") })
            const button = findChild(pageLoader.item, "addToWordbookButton")
            tryCompare(button, "visible", true)
            compare(findChild(button, "addToWordbookLabel").text, S.added)
            mouseClick(button)
            tryVerify(() => findChild(overlay, "addToWordbookMenu") !== null)
            const menu = findChild(overlay, "addToWordbookMenu")
            tryVerify(() => allNamed(menu, "menuWordbookRow").length === 3)
            const marks = allNamed(menu, "menuWordbookRow").map(r => findChild(r, "menuRowMark").name)
            compare(marks, ["plus", "check", "plus"])
            verify(findChild(menu, "menuCreateRow"))
            ToastLayer.closeAll()
        }
    }
}
