import QtQuick
import QtTest
import OrvaneDict
import OrvaneDictTesting
import "../../support/qml/find.js" as Find

Item {
    id: host
    width: 400
    height: 700

    TestCase {
        id: testCase
        name: "SearchPage"
        when: windowShown

        Component {
            id: pageComponent
            SearchPage { width: 400; height: 700 }
        }

        function init() {
            verify(DictionaryTesting.signIn())
            DictionaryTesting.resetNavigator()
        }

        function openPage() {
            const page = createTemporaryObject(pageComponent, host)
            const field = findChild(page, "search_text_field")
            verify(field)
            tryCompare(field, "activeFocus", true)
            return page
        }

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function rowAt(page, i) {
            const list = findChild(page, "searchResultList")
            const loader = list.itemAtIndex(i)
            return loader ? loader.item : null
        }

        function test_typedLettersShowResultRowsThatOpenTheWordPage() {
            const page = openPage()
            typeText("gehen")
            tryCompare(page.pageState, "searchBarText", "gehen")
            tryVerify(() => rowAt(page, 0) && rowAt(page, 0).cellModel && rowAt(page, 0).cellModel.headword === "gehen", 5000)
            mouseClick(rowAt(page, 0))
            compare(DictionaryTesting.paths(), ["/word"])
            compare(DictionaryTesting.topArguments().from, "SEARCH")
            compare(DictionaryTesting.topArguments().word, "gehen")
        }

        function test_translateRowShowsTheTypedTextAndOpensTheTranslation() {
            const page = openPage()
            typeText("Geh")
            tryVerify(() => rowAt(page, 0) && rowAt(page, 0).Accessible.description === "Geh", 5000)
            mouseClick(rowAt(page, 0))
            compare(DictionaryTesting.paths(), ["/translated"])
        }

        function test_clearButtonEmptiesTheField() {
            const page = openPage()
            typeText("gut")
            tryCompare(page.pageState, "searchBarText", "gut")
            const clear = findChild(page, "searchClearButton")
            compare(clear.Accessible.name, "清空")
            mouseClick(clear)
            tryCompare(page.field, "text", "")
            tryCompare(page.pageState, "showsRecentLookups", true)
        }

        function test_focusSelectsTheWholeText() {
            const page = openPage()
            typeText("haus")
            page.field.focus = false
            page.field.forceActiveFocus()
            compare(page.field.selectedText, "haus")
        }

        // In the narrowest window the hint takes two lines, whole, and the field grows with it;
        // a one-line text makes a one-line field again.
        function test_hintWrapsInTheNarrowestWindow() {
            const page = openPage()
            const hint = findChild(page, "searchFieldHint")
            const scroll = findChild(page, "searchFieldScroll")
            verify(hint && hint.visible)
            verify(hint.lineCount >= 2)
            verify(hint.contentWidth <= hint.width + 0.5)
            tryVerify(() => scroll.height >= hint.y + hint.contentHeight + page.field.bottomPadding)
            const withHint = scroll.height
            page.field.text = "gehen"
            verify(!hint.visible)
            tryVerify(() => scroll.height < withHint)
        }

        function test_fieldGrowsUpToTenLines() {
            const page = openPage()
            const scroll = findChild(page, "searchFieldScroll")
            const oneLine = scroll.height
            // Layouts settle before the next frame.
            page.field.text = "Donaudampfschifffahrt ".repeat(8)
            tryVerify(() => scroll.height > 2 * oneLine)
            const tenLines = 10 * scroll.lineHeight + page.field.topPadding + page.field.bottomPadding
            page.field.text = "Donaudampfschifffahrt ".repeat(60)
            tryCompare(scroll, "height", tenLines)
            verify(page.field.implicitHeight > tenLines)
        }

        function focused() {
            return host.Window.activeFocusItem
        }

        // Tab moves the focus on and types nothing; the order is back, field, clear, rows.
        function test_tabMovesTheFocusInReadingOrderAndTypesNoTab() {
            const page = openPage()
            typeText("ge")
            tryVerify(() => rowAt(page, 0) !== null, 5000)
            keyClick(Qt.Key_Tab)
            compare(page.field.text, "ge")
            compare(page.pageState.searchBarText, "ge")
            compare(focused().objectName, "searchClearButton")
            keyClick(Qt.Key_Tab)
            verify(findChild(page, "searchResultList").activeFocus)
            keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Backtab)
            verify(page.field.activeFocus)
            keyClick(Qt.Key_Backtab)
            compare(page.field.text, "ge")
            compare(focused().objectName, "searchBackButton")
            keyClick(Qt.Key_Return)
            compare(DictionaryTesting.paths(), [])
        }

        // Down from the field enters the rows, Up and Down move between them, Up from the first
        // returns to the field; Enter opens the current row.
        function test_arrowKeysMoveBetweenTheFieldAndTheRows() {
            const page = openPage()
            typeText("ge")
            const list = findChild(page, "searchResultList")
            tryVerify(() => list.count >= 3 && rowAt(page, 1) && rowAt(page, 1).cellModel, 5000)
            keyClick(Qt.Key_Down)
            verify(list.activeFocus)
            compare(list.currentIndex, 0)
            const ring = Find.first(list, c => c.objectName === "focusFrame")
            verify(ring && ring.visible)
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, 1)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            verify(page.field.activeFocus)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            const second = rowAt(page, 1).cellModel.headword
            keyClick(Qt.Key_Return)
            compare(DictionaryTesting.paths(), ["/word"])
            compare(DictionaryTesting.topArguments().word, second)
        }

        // Shift+Tab from a row's first chip goes back to that row, which is drawn before it, and
        // makes it the list's current row; Tab goes on to the chip again.
        function test_shiftTabFromAChipReturnsToItsRow() {
            const page = openPage()
            typeText("ge")
            const list = findChild(page, "searchResultList")
            const chipRow = () => {
                for (let i = 1; i < list.count; ++i) {
                    const row = rowAt(page, i)
                    if (row && row.cellModel && findChild(row, "formChips").visible)
                        return i
                }
                return -1
            }
            tryVerify(() => chipRow() > 0, 5000)
            const index = chipRow()
            const row = rowAt(page, index)
            const chip = findChild(row, "formChips").children[0]
            chip.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(row.activeFocus)
            compare(list.currentIndex, index)
            verify(findChild(row, "focusRing").visible)
            keyClick(Qt.Key_Tab)
            verify(chip.activeFocus)
        }

        function test_enterOpensTheTranslateRow() {
            const page = openPage()
            typeText("Geh")
            tryVerify(() => rowAt(page, 0) && rowAt(page, 0).Accessible.description === "Geh", 5000)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Enter)
            compare(DictionaryTesting.paths(), ["/translated"])
        }

        function test_returnKeyAddsNoLine() {
            const page = openPage()
            typeText("gut")
            keyClick(Qt.Key_Return)
            compare(page.field.text, "gut")
        }
    }
}
