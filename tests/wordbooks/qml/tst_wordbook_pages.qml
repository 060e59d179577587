import QtQuick
import QtTest
import OrvaneDict
import WordbooksTestSupport
import I18nTest

Item {
    id: root
    width: 420
    height: 700

    // As in the window, the page and the overlay share a focus scope, which takes the focus back
    // when the focused control of a closing popup goes.
    FocusScope {
        anchors.fill: parent
        focus: true

        Loader { id: pageLoader; anchors.fill: parent }

        ToastOverlay { id: overlay; anchors.fill: parent; z: 10; currentPage: pageLoader.item }
    }

    // The window's back navigation: Escape closes the topmost popup.
    Shortcut {
        sequences: ["Esc"]
        onActivated: Navigator.handleBack()
    }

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

        // At the narrowest window the current order reads whole in every language, by the
        // title of a wordbook of a usual length.
        function test_sortLabelReadsWholeAt400_data() {
            return [{ tag: "zh", language: "zh" }, { tag: "de", language: "de" }, { tag: "en", language: "en" }]
        }
        function test_sortLabelReadsWholeAt400(data) {
            WordbooksTestSupport.loadWordbooks(0)
            tryVerify(() => WordbooksTestSupport.wordbookNamed("Reise") !== undefined)
            Languages.use([data.language])
            const page = createTemporaryObject(Qt.createComponent("qrc:/OrvaneDict/features/user/wordbooks/page/WordbookPage.qml"),
                                               root, { wordbook: WordbooksTestSupport.wordbookNamed("Reise"), width: 400, height: 700 })
            tryCompare(findChild(page, "wordList"), "count", 3)
            const sort = findChild(page, "sortDropDown")
            for (const index of [0, 1]) {
                page.viewModel.chooseSort(index)
                tryCompare(sort, "currentIndex", index)
                waitForRendering(page)
                const text = findChild(sort, "sortText")
                verify(!text.truncated, data.language + ": " + text.text + " at " + text.width + " of " + text.implicitWidth)
            }
            Languages.use(["en"])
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
            // Made once the page knows the wordbook is empty.
            tryVerify(() => findChild(pageLoader.item, "searchWordsButton") !== null)
            const button = findChild(pageLoader.item, "searchWordsButton")
            verify(button.visible)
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
            // The create row reaches the view model, whose name dialog opens over the menu.
            mouseClick(findChild(menu, "menuCreateRow"))
            tryVerify(() => findChild(overlay, "textDialog") !== null)
            compare(findChild(overlay, "textDialog").model.dialogTitle, S.create_wordbook)
            verify(findChild(overlay, "addToWordbookMenu") !== null)
            ToastLayer.closeAll()
        }

        // The menu opens with the keyboard on its first row; Escape closes it and gives the
        // keyboard back to the button.
        function test_5b_addToWordbookMenuByKeyboard() {
            WordbooksTestSupport.loadWordbooks(0)
            tryVerify(() => WordbooksTestSupport.wordbookNamed("Reise") !== undefined)
            pageLoader.setSource("qrc:/OrvaneDict/features/word/widgets/WordbookSlot.qml",
                                 { word: WordbooksTestSupport.word("Reise00001") })
            const button = findChild(pageLoader.item, "addToWordbookButton")
            tryCompare(button, "visible", true)
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "addToWordbookMenu") !== null)
            tryVerify(() => focusName() === "menuWordbookRow")
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(overlay, "addToWordbookMenu") === null)
            tryVerify(() => root.Window.activeFocusItem === button)
        }

        // The keyboard: Tab reaches every control in reading order and wraps; Tab and Shift+Tab
        // retrace each other.
        function focusName() {
            const item = root.Window.activeFocusItem
            return item ? item.objectName : ""
        }

        // Shift+Tab arrives as Backtab from a real keyboard.
        function tabs(count, modifier) {
            const names = []
            for (let i = 0; i < count; ++i) {
                if (modifier === Qt.ShiftModifier)
                    keyClick(Qt.Key_Backtab, modifier)
                else
                    keyClick(Qt.Key_Tab)
                names.push(focusName())
            }
            return names
        }

        function test_6_wordbooksPageByKeyboard() {
            WordbooksTestSupport.loadWordbooks(0)
            pageLoader.source = "qrc:/OrvaneDict/features/user/wordbooks/page/WordbooksPage.qml"
            tryVerify(() => cells().length === 3)
            waitForRendering(pageLoader.item)
            findChild(pageLoader.item, "backButton").forceActiveFocus()
            compare(tabs(3), ["wordbookCell", "createWordbookRow", "backButton"])
            compare(tabs(2, Qt.ShiftModifier), ["createWordbookRow", "wordbookCell"])
            // The rows are one stop; the arrows move through them and on to the create row.
            verify(cells()[0].activeFocus)
            keyClick(Qt.Key_Down)
            verify(cells()[1].activeFocus)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(focusName(), "createWordbookRow")
            keyClick(Qt.Key_Up)
            verify(cells()[2].activeFocus)
            compare(tabs(1, Qt.ShiftModifier), ["backButton"])
            compare(tabs(1), ["wordbookCell"])
            verify(cells()[2].activeFocus)

            // The menu key opens the row's menu with the focus inside; Tab stays in it; closing
            // it gives the focus back to the row.
            keyClick(Qt.Key_Menu)
            tryVerify(() => findChild(overlay, "wordbookRowMenu") !== null)
            const menu = findChild(overlay, "wordbookRowMenu")
            tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.title === S.remove)
            keyClick(Qt.Key_Down)
            compare(root.Window.activeFocusItem.title, S.rename)
            keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem.title, S.remove)
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            compare(root.Window.activeFocusItem.title, S.rename)
            ToastLayer.closeAll()
            tryVerify(() => cells()[2].activeFocus)

            // Enter opens the focused wordbook.
            keyClick(Qt.Key_Return)
            compare(Navigator.currentPath, "/user/wordbooks/wordbook")
        }

        function test_7_nameDialogAndPromptByKeyboard() {
            WordbooksTestSupport.loadWordbooks(0)
            pageLoader.source = "qrc:/OrvaneDict/features/user/wordbooks/page/WordbooksPage.qml"
            tryVerify(() => cells().length === 3)
            waitForRendering(pageLoader.item)
            const create = findChild(pageLoader.item, "createWordbookRow")
            create.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryVerify(() => findChild(overlay, "textDialog") !== null)
            tryCompare(root.Window.activeFocusItem, "objectName", "nameField")
            // Enter does nothing while the action is disabled, and creates once a name is typed.
            keyClick(Qt.Key_Return)
            verify(findChild(overlay, "textDialog") !== null)
            keyClick(Qt.Key_N)
            keyClick(Qt.Key_E)
            keyClick(Qt.Key_U)
            // The page's own refresh of the list may still be running: the action waits for it.
            tryVerify(() => findChild(overlay, "actionButton").enabled)
            keyClick(Qt.Key_Tab)
            compare(focusName(), "cancelButton")
            keyClick(Qt.Key_Tab)
            compare(focusName(), "actionButton")
            keyClick(Qt.Key_Tab)
            compare(focusName(), "nameField")
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "textDialog") === null, 5000)
            tryVerify(() => cells().length === 4, 5000)
            // The keyboard lands on the new wordbook's row.
            tryVerify(() => focusedCellName() === "neu")

            // Removing cannot be undone: the prompt opens on Cancel, Enter cancels, and the
            // keyboard is back on the row whose menu asked.
            keyClick(Qt.Key_F10, Qt.ShiftModifier)
            tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.title === S.remove)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "prompt") !== null)
            tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.text === S.cancel)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "prompt") === null)
            tryVerify(() => focusedCellName() === "neu")
            compare(cells().length, 4)

            // Confirm, reached by Tab, removes it; the keyboard goes to the row that takes its
            // place at the end of the list.
            keyClick(Qt.Key_F10, Qt.ShiftModifier)
            tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.title === S.remove)
            keyClick(Qt.Key_Return)
            tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.text === S.cancel)
            keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem.text, S.confirm)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "prompt") === null, 5000)
            tryVerify(() => cells().length === 3, 5000)
            tryVerify(() => focusedCellName() === cells()[2].name)
        }

        function focusedCellName() {
            const item = root.Window.activeFocusItem
            return item && item.objectName === "wordbookCell" ? item.name : ""
        }

        function test_8_wordbookPageByKeyboard() {
            WordbooksTestSupport.loadWordbooks(0)
            tryVerify(() => WordbooksTestSupport.wordbookNamed("Reise") !== undefined)
            pageLoader.setSource("qrc:/OrvaneDict/features/user/wordbooks/page/WordbookPage.qml",
                                 { wordbook: WordbooksTestSupport.wordbookNamed("Reise") })
            const page = pageLoader.item
            const list = findChild(page, "wordList")
            tryCompare(list, "count", 3)
            waitForRendering(page)
            findChild(page, "backButton").forceActiveFocus()
            compare(tabs(4), ["sortDropDown", "moreMenuButton", "wordRow", "backButton"])
            compare(tabs(3, Qt.ShiftModifier), ["wordRow", "moreMenuButton", "sortDropDown"])
            // The drop-down opens with Enter on the current order, highlighted, and takes the
            // highlighted order with Enter.
            const vm = page.viewModel
            const sort = findChild(page, "sortDropDown")
            sort.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(sort.popup, "opened", true)
            verify(sort.popup.contentItem.itemAtIndex(0).highlighted)
            verify(!sort.popup.contentItem.itemAtIndex(1).highlighted)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(sort.popup, "visible", false)
            compare(vm.sortIndex, 1)
            tabs(2)
            verify(list.itemAtIndex(0).activeFocus)
            keyClick(Qt.Key_Down)
            verify(list.itemAtIndex(1).activeFocus)

            // Editing mode, from the "more" menu by keyboard: the bar's enabled buttons join the
            // order; Space selects the focused word, which enables moving and removing.
            const more = findChild(page, "moreMenuButton")
            more.forceActiveFocus()
            keyClick(Qt.Key_Return)
            const menu = more.menu
            tryCompare(menu, "opened", true)
            // It opens on its first entry; Down moves to Edit.
            verify(menu.itemAt(0).highlighted)
            keyClick(Qt.Key_Down)
            verify(menu.itemAt(1).highlighted)
            keyClick(Qt.Key_Return)
            tryCompare(vm, "editing", true)
            tryCompare(findChild(page, "editingControlBar"), "visible", true)
            waitForRendering(page)
            findChild(page, "backButton").forceActiveFocus()
            compare(tabs(5), ["sortDropDown", "moreMenuButton", "selectAllButton", "exitButton", "wordRow"])
            const row = root.Window.activeFocusItem
            keyClick(Qt.Key_Space)
            tryVerify(() => row.selected)
            compare([0, 1, 2].filter(i => list.itemAtIndex(i).selected).length, 1)
            compare(Navigator.currentPath, "/")
            compare(tabs(4, Qt.ShiftModifier), ["exitButton", "removeButton", "moveButton", "selectAllButton"])
            compare(tabs(1), ["moveButton"])
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "wordbookPicker") !== null)
            tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.objectName === "pickerRow")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(focusName(), "pickerCreateRow")
            ToastLayer.closeAll()
            tryCompare(root.Window, "activeFocusItem", findChild(page, "moveButton"))
            // Exit by keyboard leaves editing mode.
            findChild(page, "exitButton").forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(vm, "editing", false)
        }

        // The page answers its view model's asks: the row menu stands at the anchor given, and
        // its choices reach the view model (rename: the name dialog over the menu; remove: the
        // menu closes and the confirmation opens).
        function test_9_rowMenuOpensOnTheViewModelsAsk() {
            WordbooksTestSupport.loadWordbooks(0)
            pageLoader.source = "qrc:/OrvaneDict/features/user/wordbooks/page/WordbooksPage.qml"
            tryVerify(() => cells().length === 3)
            const vm = pageLoader.item.viewModel
            const row = cells().findIndex(c => c.name === "Reise")
            vm.showMenu(row, Qt.rect(30, 90, 200, 20))
            tryVerify(() => findChild(overlay, "wordbookRowMenu") !== null)
            const menu = findChild(overlay, "wordbookRowMenu")
            const at = menu.mapToItem(root, 0, 0)
            compare(at.x, 30)
            compare(at.y, 110)
            fuzzyCompare(findChild(overlay, "popupBackground").color.a, 0.12, 0.01)

            const entries = allNamed(menu, "").filter(it => it.title !== undefined && it.icon !== undefined)
            const rename = entries.filter(e => e.title === S.rename)[0]
            const remove = entries.filter(e => e.title === S.remove)[0]
            mouseClick(rename)
            tryVerify(() => findChild(overlay, "textDialog") !== null)
            const dialog = findChild(overlay, "textDialog")
            compare(dialog.model.dialogTitle, S.rename)
            compare(findChild(dialog, "nameField").text, "Reise")
            verify(findChild(overlay, "wordbookRowMenu") !== null)
            mouseClick(findChild(dialog, "cancelButton"))
            tryVerify(() => findChild(overlay, "textDialog") === null)

            mouseClick(remove)
            tryVerify(() => findChild(overlay, "prompt") !== null)
            verify(findChild(overlay, "wordbookRowMenu") === null)
            ToastLayer.closeAll()
        }

        // A name dialog closed around its model (a tap beside it) takes the model along.
        function test_9b_nameDialogClosedFromOutsideEndsItsModel() {
            pageLoader.source = "qrc:/OrvaneDict/features/user/wordbooks/page/WordbooksPage.qml"
            tryVerify(() => cells().length === 3)
            let dialogModel = null
            const vm = pageLoader.item.viewModel
            const grab = m => { dialogModel = m }
            vm.textDialogRequested.connect(grab)
            vm.createWordbook()
            vm.textDialogRequested.disconnect(grab)
            verify(dialogModel !== null)
            tryVerify(() => findChild(overlay, "textDialog") !== null)
            verify(dialogModel.isOpen)
            mouseClick(root, 2, 2)
            tryVerify(() => findChild(overlay, "textDialog") === null)
            tryVerify(() => dialogModel === null || !dialogModel.isOpen)
        }

        // The wordbook page's word menu and picker open on its view model's asks; their
        // choices close them and reach the view model.
        function test_9c_wordMenuAndPickerOpenOnTheViewModelsAsk() {
            WordbooksTestSupport.loadWordbooks(0)
            tryVerify(() => WordbooksTestSupport.wordbookNamed("Reise") !== undefined)
            pageLoader.setSource("qrc:/OrvaneDict/features/user/wordbooks/page/WordbookPage.qml",
                                 { wordbook: WordbooksTestSupport.wordbookNamed("Reise") })
            const page = pageLoader.item
            const vm = page.viewModel
            tryCompare(findChild(page, "wordList"), "count", 3)
            vm.showWordMenu(0, Qt.rect(24, 200, 300, 20))
            tryVerify(() => findChild(overlay, "wordMenu") !== null)
            const menu = findChild(overlay, "wordMenu")
            compare(menu.mapToItem(root, 0, 0).y, 220)
            const multi = allNamed(menu, "").filter(it => it.title === S.multiselect)[0]
            mouseClick(multi)
            tryCompare(vm, "editing", true)
            tryVerify(() => findChild(overlay, "wordMenu") === null)

            vm.tapWord(0)
            tryCompare(vm, "moveEnabled", true)
            vm.showPicker(Qt.rect(100, 600, 60, 40))
            tryVerify(() => findChild(overlay, "wordbookPicker") !== null)
            const picker = findChild(overlay, "wordbookPicker")
            // No room below the button: the picker stands above it.
            compare(picker.mapToItem(root, 0, 0).y + picker.height, 600)
            mouseClick(allNamed(picker, "pickerRow")[0])
            tryVerify(() => findChild(overlay, "prompt") !== null)
            verify(findChild(overlay, "wordbookPicker") === null)
            ToastLayer.closeAll()
            vm.exitEditing()
        }

        // When the wordbook leaves the list (a forced sign-out), the menu it opened closes with it.
        function test_9d_aMenuClosesWithTheWordbook() {
            WordbooksTestSupport.loadWordbooks(0)
            tryVerify(() => WordbooksTestSupport.wordbookNamed("Reise") !== undefined)
            pageLoader.setSource("qrc:/OrvaneDict/features/user/wordbooks/page/WordbookPage.qml",
                                 { wordbook: WordbooksTestSupport.wordbookNamed("Reise") })
            const vm = pageLoader.item.viewModel
            tryCompare(findChild(pageLoader.item, "wordList"), "count", 3)
            vm.showWordMenu(0, Qt.rect(24, 200, 300, 20))
            tryVerify(() => findChild(overlay, "wordMenu") !== null)
            WordbooksTestSupport.dropList()
            tryVerify(() => findChild(overlay, "wordMenu") === null)
            WordbooksTestSupport.loadWordbooks(0)
            tryVerify(() => WordbooksTestSupport.wordbookNamed("Reise") !== undefined)
        }

        // Removing words cannot be undone: the prompt opens on Cancel, Enter cancels, and the
        // keyboard is back on the word. Moving them can be undone and opens on Confirm; the
        // keyboard then goes to the word that took the moved one's place. (Last: it moves words.)
        function test_9d_wordPromptsByKeyboard() {
            WordbooksTestSupport.seed("Umzug", 2)
            WordbooksTestSupport.loadWordbooks(0)
            tryVerify(() => WordbooksTestSupport.wordbookNamed("Umzug") !== undefined)
            pageLoader.setSource("qrc:/OrvaneDict/features/user/wordbooks/page/WordbookPage.qml",
                                 { wordbook: WordbooksTestSupport.wordbookNamed("Umzug") })
            const page = pageLoader.item
            const vm = page.viewModel
            const list = findChild(page, "wordList")
            tryCompare(list, "count", 2)
            waitForRendering(page)
            const first = list.itemAtIndex(0)
            first.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Menu)
            tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.title === S.remove)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "prompt") !== null)
            compare(findChild(overlay, "promptContent").text, S.sure_to_remove_word_from_list)
            tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.text === S.cancel)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "prompt") === null)
            tryVerify(() => root.Window.activeFocusItem === first)
            compare(list.count, 2)

            vm.edit()
            tryCompare(findChild(page, "editingControlBar"), "visible", true)
            first.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryVerify(() => first.selected)
            const move = findChild(page, "moveButton")
            move.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => focusName() === "pickerRow")
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "prompt") !== null)
            tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.text === S.confirm)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "prompt") === null, 5000)
            tryCompare(list, "count", 1, 5000)
            // Not the move button, which has nothing left to move.
            tryVerify(() => root.Window.activeFocusItem === list.itemAtIndex(0))
            vm.exitEditing()
        }
    }
}
