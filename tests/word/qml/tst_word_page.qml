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
