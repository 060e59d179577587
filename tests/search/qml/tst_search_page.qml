import QtQuick
import QtTest
import OrvaneDict
import OrvaneDictTesting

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

        function test_returnKeyAddsNoLine() {
            const page = openPage()
            typeText("gut")
            keyClick(Qt.Key_Return)
            compare(page.field.text, "gut")
        }
    }
}
