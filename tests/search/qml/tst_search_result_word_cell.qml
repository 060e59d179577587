import QtQuick
import QtTest
import OrvaneDict
import OrvaneDictTesting

Item {
    id: host
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "SearchResultWordCell"
        when: windowShown

        readonly property string nounJson: '{"w":"Haus","_id":"de0010","plform":"Häuser","pl":[{"POS":"NOUN","gndr":"N","formLex":"Haus__Subs","eList":[{"cn":"房子"}]}]}'
        readonly property string verbJson: '{"w":"gehen","_id":"de0001","pl":[{"POS":"VERB_I","formLex":"gehen__Verb","eList":[{"cn":"走"}]}]}'

        Component {
            id: cellComponent
            SearchResultWordCell { width: 400 }
        }

        SignalSpy { id: tapSpy; signalName: "tap" }

        function makeCell(json, props) {
            const cell = createTemporaryObject(cellComponent, host, Object.assign({ word: DictionaryTesting.word(json) }, props || {}))
            tapSpy.clear()
            tapSpy.target = cell
            return cell
        }

        function init() {
            DictionaryTesting.resetNavigator()
        }

        function cleanup() {
            AppearanceForTesting.setDark(null)
        }

        function test_nounShowsTagExplanationAndNounRowButNoChip() {
            const cell = makeCell(nounJson)
            verify(findChild(cell, "posTag").visible)
            compare(findChild(cell, "explanation").text, "房子")
            verify(findChild(cell, "nounRow").visible)
            compare(findChild(cell, "nounRow").text, "Häuser")
            verify(!findChild(cell, "formChips").visible)
            verify(!findChild(cell, "historyMark").visible)
            verify(cell.height >= 45)
        }

        function test_historyVariantDiffersOnlyByTheClockMark() {
            const plain = makeCell(nounJson)
            const history = makeCell(nounJson, { lookupRecord: { wordId: "de0010", count: 1 } })
            verify(findChild(history, "historyMark").visible)
            verify(!findChild(plain, "historyMark").visible)
            compare(history.Accessible.name, plain.Accessible.name)
        }

        function test_tapOpensTheWordPageAfterTellingTheOwner() {
            const cell = makeCell(verbJson)
            mouseClick(findChild(cell, "headword"))
            compare(tapSpy.count, 1)
            compare(DictionaryTesting.paths(), ["/word"])
            compare(DictionaryTesting.topArguments().from, "SEARCH")
            compare(DictionaryTesting.topArguments().word, "gehen")
        }

        function test_editingModeSelectsWithoutNavigating() {
            const cell = makeCell(verbJson, { opensWordPage: false, selectable: true, selected: true })
            verify(findChild(cell, "selectionMark").visible)
            cell.Accessible.pressAction()
            compare(tapSpy.count, 1)
            compare(DictionaryTesting.paths(), [])
        }

        function test_chipOpensTheFormsPageAndNotTheWordPage() {
            const cell = makeCell(verbJson)
            const chips = findChild(cell, "formChips")
            verify(chips.visible)
            const chip = chips.children[0]
            compare(chip.title, "Verb Conjugation")
            mouseClick(chip)
            compare(tapSpy.count, 0)
            compare(DictionaryTesting.paths(), ["/word/forms"])
            compare(DictionaryTesting.topArguments().lex, "gehen__Verb")
        }
    
        function test_chipInkFollowsTheAppearance() {
            AppearanceForTesting.setDark(false)
            const chip = findChild(makeCell(verbJson), "formChips").children[0]
            const label = findChild(chip, "chipLabel")
            compare(label.color, ThemeUtils.greyColor(0))
            AppearanceForTesting.setDark(true)
            compare(label.color, ThemeUtils.greyColor(0))
            verify(!Qt.colorEqual(label.color, "white"))
        }

        function test_keyboardRunsRowAndChip() {
            const cell = makeCell(verbJson)
            verify(!findChild(cell, "focusRing").visible)
            cell.forceActiveFocus()
            verify(findChild(cell, "focusRing").visible)
            keyClick(Qt.Key_Return)
            compare(tapSpy.count, 1)
            compare(DictionaryTesting.paths(), ["/word"])

            DictionaryTesting.resetNavigator()
            const chip = findChild(cell, "formChips").children[0]
            verify(chip.activeFocusOnTab)
            chip.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(DictionaryTesting.paths(), ["/word/forms"])
            compare(tapSpy.count, 1)
        }

        Component {
            id: listComponent
            ListView {
                width: 400
                height: 200
                model: 2
                delegate: SearchResultWordCell {
                    width: 400
                    word: DictionaryTesting.word(testCase.verbJson)
                }
            }
        }

        function test_currentRowOfAFocusedListShowsTheRing() {
            const list = createTemporaryObject(listComponent, host)
            waitForRendering(list)
            const rows = [list.itemAtIndex(0), list.itemAtIndex(1)]
            verify(!findChild(rows[0], "focusRing").visible)
            list.forceActiveFocus()
            verify(findChild(rows[0], "focusRing").visible)
            verify(!findChild(rows[1], "focusRing").visible)
            list.currentIndex = 1
            verify(findChild(rows[1], "focusRing").visible)
            verify(!findChild(rows[0], "focusRing").visible)
        }
    }
}
