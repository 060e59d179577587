import QtQuick
import QtTest
import OrvaneDict
import OrvaneDictStandin
import "../../support/qml/find.js" as Find

Item {
    id: root
    width: 420
    height: 900

    Component {
        id: pageComponent
        WordPage {
            width: root.width
            height: root.height
        }
    }

    ToastOverlay { id: overlay; anchors.fill: parent; z: 10 }

    // Escape as the frame has it.
    Shortcut {
        sequences: ["Esc"]
        onActivated: Navigator.handleBack()
    }

    TestCase {
        name: "WordPage"
        when: windowShown

        function init() {
            StandinSupport.reset()
            ToastLayer.closeAll()
            while (Navigator.depth > 1)
                Navigator.goBack()
        }

        // An entry the service does not know (so no answer can replace it), with six example
        // sentences and German inside its explanation, from the cache.
        function craftedPage() {
            const sentences = []
            for (let i = 0; i < 6; ++i)
                sentences.push({de: "Wir wandern nach Hause " + i, cn: "我们回家" + i})
            const entry = StandinSupport.entry(JSON.stringify({
                w: "wandern", proun: "ˈvandɐn", ttsId: "tts0001", lvl: "A2",
                pl: [{POS: "VERB_I", formLex: "wandern__Verb", eList: [{cn: "徒步（zu Fuß gehen）", sentList: sentences}, {cn: "漫游"}]}],
                r: [{de: "laufen", cn: "跑"}, {de: "kommen"}]
            }))
            StandinSupport.cacheDetails(entry)
            const page = createTemporaryObject(pageComponent, root, {word: entry, from: "SEARCH"})
            tryVerify(() => !page.viewModel.isLoading, 10000)
            waitForRendering(page)
            return page
        }

        function loadedPage(headword) {
            const page = createTemporaryObject(pageComponent, root, {word: StandinSupport.word(headword), from: "SEARCH"})
            tryVerify(() => !page.viewModel.isLoading, 10000)
            waitForRendering(page)
            return page
        }

        function test_skeletonGivesWayToTheEntry() {
            StandinSupport.delay("word.details", 300)
            const page = createTemporaryObject(pageComponent, root, {word: StandinSupport.word("gehen"), from: "SEARCH"})
            compare(findChild(page, "headword").text, "gehen")
            compare(findChild(page, "displayLine").text, "gehen")
            verify(!findChild(page, "pronunciationRow").visible)
            tryVerify(() => Find.all(page, "skeletonBlock").length === 4)
            tryVerify(() => !page.viewModel.isLoading, 10000)
            tryVerify(() => Find.all(page, "skeletonBlock").length === 0)
            verify(findChild(page, "pronunciationRow").visible)
            verify(findChild(page, "audioButton").visible)
            verify(Find.all(page, "posSection").length > 0)
            compare(StandinSupport.requestCount("word.details", "gehen"), 1)
        }

        // A failed request says nothing false: no "not found" line, the entry stays, and the
        // page's own control asks again.
        function test_failedDetailsOfferToAskAgain() {
            StandinSupport.drop("word.details")
            const page = createTemporaryObject(pageComponent, root, {word: StandinSupport.word("Kind"), from: "SEARCH"})
            tryVerify(() => page.viewModel.detailsFailed, 10000)
            waitForRendering(page)
            verify(!findChild(page, "wordNotFound").visible)
            compare(Find.all(page, "skeletonBlock").length, 0)
            compare(findChild(page, "headword").text, "Kind")
            const retry = findChild(page, "retryDetails")
            verify(retry.visible)
            mouseClick(retry)
            tryVerify(() => !page.viewModel.isLoading && !page.viewModel.detailsFailed, 10000)
            verify(!retry.visible)
            verify(Find.all(page, "posSection").length > 0)
        }

        function test_chipAndTagsAreShown() {
            const page = loadedPage("Haus")
            const chips = Find.all(page, "formChips")
            compare(chips.length, 1)
            const kind = Find.all(page, "kindTag")[0]
            compare(kind.text, S.neuter)
            verify(Find.all(page, "pluralBox").length === 1)
        }

        function test_moreAndLessToggleTheRows() {
            const page = craftedPage()
            const more = Find.all(page, "moreToggle")
            compare(more.length, 1)
            const rowsBefore = Find.all(page, "phraseSentRow").length
            compare(rowsBefore, 4)
            more[0].Accessible.pressAction()
            tryVerify(() => Find.all(page, "lessToggle").length === 1)
            verify(Find.all(page, "phraseSentRow").length > 4)
            compare(Find.all(page, "moreToggle").length, 0)
            waitForRendering(page)
            mouseClick(Find.all(page, "lessToggle")[0])
            tryVerify(() => Find.all(page, "phraseSentRow").length === 4)
        }

        function test_explanationWordOpensItsWordPage() {
            const page = craftedPage()
            const words = Find.all(page, "tapableWord").filter(w => w.parent.objectName === "explainText")
            compare(words.map(w => w.Accessible.name), ["Fuß", "gehen"])
            mouseClick(words[0])
            compare(Navigator.currentPath, "/word")
            const numbers = Find.all(page, "explainNumber").map(n => n.text)
            compare(numbers, ["1.", "2."])
        }

        function test_sentenceWordOpensThePopup() {
            const page = craftedPage()
            const words = Find.all(page, "tapableWord").filter(w => w.parent.objectName === "sentenceGerman")
            // The headword's form is highlighted, not tappable.
            compare(words.slice(0, 3).map(w => w.Accessible.name), ["Wir", "nach", "Hause"])
            mouseClick(words[0])
            compare(ToastLayer.popupModel.count, 1)
            compare(Navigator.currentPath, "/")
            // Near the page's top right; taps around it reach the page, and the next word
            // replaces it.
            tryVerify(() => findChild(overlay, "searchWordLabel") !== null)
            compare(findChild(overlay, "searchWordLabel").text, "Wir" + S.detailed_explaination)
            mouseClick(words[1])
            compare(ToastLayer.popupModel.count, 1)
            tryCompare(findChild(overlay, "searchWordLabel"), "text", "nach" + S.detailed_explaination)
            const card = findChild(overlay, "searchWordLabel").parent.parent
            const at = card.mapToItem(root, 0, 0)
            compare(at.x, Math.min(root.width - 120, root.width - card.width))
            compare(at.y, 40)
            mouseClick(card)
            compare(Navigator.currentPath, "/word")
        }

        // Tab walks back, audio, form chips, tappable words, toggles and related words in
        // reading order, scrolling each into view; Enter and Space run them.
        function test_tabWalksTheControlsInReadingOrder() {
            const page = craftedPage()
            page.height = 320
            const list = findChild(page, "wordPageList")
            page.forceActiveFocus()
            const walked = []
            for (let i = 0; i < 200; ++i) {
                keyClick(Qt.Key_Tab)
                const item = root.Window.activeFocusItem
                if (walked.length > 0 && item === walked[0])
                    break
                walked.push(item)
                const ring = Find.first(item, c => c.objectName === "focusFrame")
                verify(ring && ring.visible, item.objectName)
                if (item !== walked[0]) {
                    const y = item.mapToItem(list, 0, 0).y
                    verify(y >= 0 && y + item.height <= list.height, "scrolled into view: " + item.objectName)
                }
            }
            const names = walked.map(item => item.objectName)
            compare(names[0], "backButton")
            compare(names[1], "audioButton")
            verify(names.indexOf("moreToggle") > names.indexOf("tapableWord"))
            compare(names.slice(-2), ["relatedEntry", "relatedEntry"])
            // A text is one stop, at its first word: the explanation, then each example.
            compare(walked.filter(i => i.objectName === "tapableWord").map(i => i.Accessible.name),
                    ["Fuß", "Wir", "Wir", "Wir", "Wir"])
            // More stands at the top beside the rows it opens and comes before them, right after
            // the explanation.
            const moreAt = names.indexOf("moreToggle")
            compare(walked[moreAt - 1].Accessible.name, "Fuß")
            compare(walked[moreAt + 1].Accessible.name, "Wir")
            // Reading order: each control lies below the one before or further along its line.
            const inText = walked.filter(i => i.objectName !== "moreToggle")
            for (let i = 2; i < inText.length; ++i) {
                const a = inText[i - 1].mapToItem(list.contentItem, 0, 0)
                const b = inText[i].mapToItem(list.contentItem, 0, 0)
                verify(b.y > a.y + 1 || (Math.abs(b.y - a.y) <= 1 && b.x > a.x),
                       inText[i - 1].Accessible.name + " before " + inText[i].Accessible.name)
            }

            // The keyboard stays on the toggle: Enter on More gives Less the focus, and back.
            const more = walked[moreAt]
            more.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryVerify(() => Find.all(page, "lessToggle").length === 1)
            const less = Find.all(page, "lessToggle")[0]
            verify(less.activeFocus)
            keyClick(Qt.Key_Space)
            tryVerify(() => Find.all(page, "moreToggle").length === 1)
            verify(Find.all(page, "moreToggle")[0].activeFocus)
            walked[walked.length - 1].forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(Navigator.currentPath, "/word")
        }

        // In a window wider than the page column the popup stays in the column.
        function test_popupStaysInThePageColumn() {
            const page = craftedPage()
            page.width = 300
            waitForRendering(page)
            const words = Find.all(page, "tapableWord").filter(w => w.parent.objectName === "sentenceGerman")
            mouseClick(words[0])
            tryVerify(() => page.searchWordCard !== null)
            const card = page.searchWordCard.parent.parent
            tryVerify(() => card.width > 0)
            const at = card.mapToItem(root, 0, 0)
            verify(at.x >= 0 && at.x + card.width <= 300, "card from " + at.x + " to " + (at.x + card.width))
        }

        function focused() {
            return root.Window.activeFocusItem
        }

        // Enter on an example word shows its popup as a tap does and leaves the focus on the
        // word; Escape closes only the popup; Tab reaches the card, Shift+Tab comes back and Tab
        // goes on past the sentence; the focus comes back from a card that closes; Enter on the
        // card, or Enter again on the word, opens the word page offered.
        function test_exampleWordPopupByKeyboard_data() {
            return [{ tag: "Enter on the card", onCard: true }, { tag: "Enter again", onCard: false }]
        }
        function test_exampleWordPopupByKeyboard(data) {
            const page = craftedPage()
            const sentences = Find.all(page, "sentenceGerman")
            Find.children(sentences[0], "tapableWord")[0].forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            compare(focused().Accessible.name, "nach")
            keyClick(Qt.Key_Return)
            tryVerify(() => page.searchWordCard !== null)
            compare(findChild(overlay, "searchWordLabel").text, "nach" + S.detailed_explaination)
            compare(focused().Accessible.name, "nach")
            keyClick(Qt.Key_Escape)
            tryCompare(ToastLayer.popupModel, "count", 0)
            compare(Navigator.currentPath, "/")
            compare(focused().Accessible.name, "nach")

            keyClick(Qt.Key_Return)
            tryVerify(() => page.searchWordCard !== null)
            keyClick(Qt.Key_Tab)
            compare(focused(), page.searchWordCard)
            verify(focused().Accessible.focused)
            keyClick(Qt.Key_Backtab)
            compare(focused().Accessible.name, "nach")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            compare(focused().parent, sentences[1])
            keyClick(Qt.Key_Backtab)
            compare(focused().Accessible.name, "nach")
            keyClick(Qt.Key_Tab)
            compare(focused(), page.searchWordCard)
            ToastLayer.closeAll()
            tryCompare(page, "searchWordCard", null)
            tryVerify(() => focused() && focused().Accessible.name === "nach")
            compare(Navigator.currentPath, "/")

            keyClick(Qt.Key_Return)
            tryVerify(() => page.searchWordCard !== null)
            if (data.onCard)
                keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            compare(Navigator.currentPath, "/word")
        }

        function test_relatedWordOpensItsWordPage() {
            const page = craftedPage()
            const related = Find.all(page, "relatedEntry")
            compare(related.map(r => r.Accessible.name), ["laufen", "kommen"])
            compare(Find.all(page, "relatedChinese").length, 1)
            related[0].Accessible.pressAction()
            compare(Navigator.currentPath, "/word")
        }
    }
}
