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
            const text = findChild(cell, "rowText")
            compare(cell.cellModel.explanation, "房子")
            compare(cell.cellModel.pluralText, "Häuser")
            verify(text.tagRect.width > 0)
            verify(text.nounRowRect.width > 0)
            // The noun row stands under the tag's line, in the content column beside the headword.
            verify(text.nounRowRect.y >= text.tagRect.y + text.tagRect.height)
            verify(text.tagRect.x >= text.headwordRect.x + text.headwordRect.width)
            compare(text.explanationLineCount, 1)
            verify(!findChild(cell, "formChips").visible)
            verify(!text.historyMark)
            compare(text.headwordRect.x, 0)
            verify(cell.height >= 45)
        }

        function test_layout_data() {
            const longCn = "（事情）进展；（身体）状况，情况良好或者不好的时候，这句话很长很长，一直写下去，到第三行也写不完的解释"
            return [
                { tag: "verb: no noun row", json: verbJson, nounRow: false, lines: 1, elided: false },
                { tag: "long explanation: two lines, elided", json: '{"w":"gehen","_id":"de0002","pl":[{"POS":"VERB_I","formLex":"gehen__Verb","eList":[{"cn":"' + longCn + longCn + '"}]}]}', nounRow: false, lines: 2, elided: true },
                { tag: "long plural: ends at the row's end", json: '{"w":"Kapitän","_id":"de0004","pl":[{"POS":"NOUN","gndr":"M","formLex":"x__Subs","eList":[{"cn":"船长"}]}],"plform":"Donaudampfschifffahrtsgesellschaftskapitäne der Binnenschifffahrt"}', nounRow: true, lines: 1, elided: false },
                { tag: "long headword: wraps within its share", json: '{"w":"Donaudampfschifffahrtsgesellschaftskapitän und Kapitänsmütze","_id":"de0003","pl":[{"POS":"NOUN","gndr":"M","formLex":"x__Subs","eList":[{"cn":"船长"}]}],"plform":"-e"}', nounRow: true, lines: 1, elided: false, wraps: true },
            ]
        }

        function test_layout(data) {
            const cell = makeCell(data.json)
            const text = findChild(cell, "rowText")
            compare(text.nounRowRect.width > 0, data.nounRow)
            compare(text.explanationLineCount, data.lines)
            compare(text.explanationElided, data.elided)
            verify(text.headwordRect.width <= cell.width * 0.45 + 0.5)
            if (data.wraps)
                verify(text.headwordRect.height > 25)
            // Every part fits the row.
            verify(cell.height >= text.headwordRect.y + text.headwordRect.height)
            verify(text.nounRowRect.x + text.nounRowRect.width <= cell.width + 0.5, "noun row ends at " + (text.nounRowRect.x + text.nounRowRect.width))
            verify(cell.height >= text.extraY)
        }

        function test_chipsSitUnderTheLinesInTheContentColumn() {
            const cell = makeCell(verbJson)
            const text = findChild(cell, "rowText")
            const chips = findChild(cell, "formChips")
            compare(chips.x, text.contentX)
            verify(chips.y >= text.tagRect.y + text.tagRect.height)
            verify(chips.y + chips.height <= cell.height)
        }

        function test_aRowGivenItsWidthLateIsLaidOutAtIt() {
            const cell = makeCell(nounJson, { width: 0 })
            const text = findChild(cell, "rowText")
            cell.width = 300
            compare(text.contentWidth, 300 - text.contentX)
            verify(text.headwordRect.width > 0)
            // Never given one, it is laid out unwrapped by its first frame.
            const free = makeCell(nounJson, { width: 0 })
            tryVerify(() => findChild(free, "rowText").headwordRect.width > 0)
        }

        function test_historyVariantDiffersOnlyByTheClockMark() {
            const plain = makeCell(nounJson)
            const history = makeCell(nounJson, { lookupRecord: { wordId: "de0010", count: 1 } })
            const historyText = findChild(history, "rowText")
            verify(historyText.historyMark)
            verify(!findChild(plain, "rowText").historyMark)
            // The clock takes room before the headword.
            compare(historyText.headwordRect.x, 30)
            compare(historyText.headwordRect.width, findChild(plain, "rowText").headwordRect.width)
            compare(history.Accessible.name, plain.Accessible.name)
        }

        function test_tapOpensTheWordPageAfterTellingTheOwner() {
            const cell = makeCell(verbJson)
            const headword = findChild(cell, "rowText").headwordRect
            mouseClick(cell, headword.x + headword.width / 2, headword.y + headword.height / 2)
            compare(tapSpy.count, 1)
            compare(DictionaryTesting.paths(), ["/word"])
            compare(DictionaryTesting.topArguments().from, "SEARCH")
            compare(DictionaryTesting.topArguments().word, "gehen")
        }

        function test_editingModeSelectsWithoutNavigating() {
            const cell = makeCell(verbJson, { opensWordPage: false, selectable: true, selected: true })
            const text = findChild(cell, "rowText")
            verify(text.selectionMark && text.selected)
            compare(text.headwordRect.x, 20)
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
    
        // The painted headword takes the palette's ink in either appearance, switched live.
        function test_rowInkFollowsTheAppearance() {
            AppearanceForTesting.setDark(false)
            const cell = makeCell(nounJson)
            const hw = findChild(cell, "rowText").headwordRect
            const inks = () => {
                const image = grabImage(cell)
                // Colour channels run from 0 to 1.
                let darkest = 1, lightest = 0
                for (let x = Math.floor(hw.x); x < hw.x + hw.width; ++x) {
                    for (let y = Math.floor(hw.y); y < hw.y + hw.height; ++y) {
                        const p = image.pixel(x, y)
                        if (p.a < 0.8)
                            continue
                        darkest = Math.min(darkest, p.r)
                        lightest = Math.max(lightest, p.r)
                    }
                }
                return { darkest: darkest, lightest: lightest }
            }
            const light = inks()
            verify(light.darkest < 0.4)
            AppearanceForTesting.setDark(true)
            waitForRendering(cell)
            const dark = inks()
            verify(dark.lightest > 0.6)
            verify(dark.darkest > 0.4)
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

        Component {
            id: chipComponent
            ChipButton {}
        }

        // A title a little too long is scaled down on one line; a longer one takes more lines
        // and stays legible (a word too long for the chip scales it a little more); the chip
        // keeps to its width.
        function test_longChipTitlesStayLegible_data() {
            return [
                { tag: "en", title: "Verb Conjugation", oneLine: false },
                { tag: "en, separable", title: "Verb Conjugation（可分）", oneLine: false },
                { tag: "de, one long word", title: "Verbkonjugation（可分）", oneLine: false },
                { tag: "de, three words", title: "Deklination des Substantivs", oneLine: false },
                { tag: "zh", title: "动词变位（可分）", oneLine: true },
            ]
        }
        function test_longChipTitlesStayLegible(data) {
            const chip = createTemporaryObject(chipComponent, host, { title: data.title })
            const label = findChild(chip, "chipLabel")
            compare(label.lineCount === 1, data.oneLine)
            verify(chip.width <= 94)
            // The drawn size of the title: its font size as the chip shows it.
            const top = label.mapToItem(chip, 0, 0)
            const drawn = label.mapToItem(chip, 0, 10).y - top.y
            verify(drawn >= 7.5, "drawn at " + drawn + " px")
            const right = label.mapToItem(chip, (label.width + label.contentWidth) / 2, 0).x
            const left = label.mapToItem(chip, (label.width - label.contentWidth) / 2, 0).x
            verify(left >= 0 && right <= chip.width, "title from " + left + " to " + right)
            verify(top.y >= 0 && label.mapToItem(chip, 0, label.contentHeight).y <= chip.height)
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
