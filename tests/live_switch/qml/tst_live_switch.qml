import QtQuick
import QtTest
import OrvaneDict
import OrvaneDictTesting
import I18nTest
import "../../support/qml/find.js" as Find

// Open pages follow a switch of language and of light and dark without being built again.
Item {
    id: host
    width: 420
    height: 800

    Component {
        id: homeComponent
        HomePage { width: 420; height: 800 }
    }
    Component {
        id: wordComponent
        WordPage { width: 420; height: 800 }
    }
    Component {
        id: toastComponent
        SearchWordToast { word: "Haus"; label: "Haus" }
    }

    TestCase {
        name: "LiveSwitch"
        when: windowShown

        function init() {
            Languages.use(["en"])
            AppearanceForTesting.setDark(false)
            DictionaryTesting.acceptTerms()
            verify(DictionaryTesting.signIn())
            DictionaryTesting.resetNavigator()
        }

        function cleanup() {
            Languages.use(["en"])
            AppearanceForTesting.setDark(null)
        }

        function test_homeHistoryTagsFollowTheLanguage() {
            DictionaryTesting.recordLookup("de0001")
            const page = createTemporaryObject(homeComponent, host)
            const list = findChild(page, "homeHistoryList")
            tryVerify(() => list.count >= 1, 5000)
            const row = list.itemAtIndex(0)
            compare(row.headword, "gehen")
            compare(row.posAbbr, "Intransitive verb")
            Languages.use(["de"])
            compare(row.posAbbr, "Intransitives Verb")
            Languages.use(["zh"])
            compare(row.posAbbr, "不及物动词")
        }

        function test_wordPageTagsAndChipsFollowTheLanguage() {
            const entry = DictionaryTesting.word(JSON.stringify({
                _id: "de0010", w: "Haus",
                pl: [{POS: "NOUN", gndr: "N", formLex: "Haus__Subs", eList: [{cn: "房子"}]}]
            }))
            const page = createTemporaryObject(wordComponent, host, {word: entry, from: "SEARCH"})
            tryVerify(() => !page.viewModel.isLoading, 10000)
            const kind = () => Find.all(page, "kindTag")[0]
            const chip = () => Find.first(findChild(page, "formChips"), item => item.title !== undefined && item.tap !== undefined)
            tryVerify(() => kind() && chip())
            compare(kind().text, "Neuter")
            compare(chip().title, "Plural nouns")
            Languages.use(["de"])
            compare(kind().text, "Neutrum")
            compare(chip().title, "Deklination des Substantivs")
        }

        function test_searchWordPopupFollowsLightAndDark() {
            const toast = createTemporaryObject(toastComponent, host)
            const label = findChild(toast, "searchWordLabel")
            compare(label.color, ThemeUtils.greyColor(0))
            compare(toast.color, ThemeUtils.colorC4)
            AppearanceForTesting.setDark(true)
            verify(ThemeUtils.isDark)
            compare(label.color, Qt.rgba(0, 0, 0, 1))
            compare(toast.color, ThemeUtils.colorC4)
            AppearanceForTesting.setDark(false)
            compare(label.color, Qt.rgba(1, 1, 1, 1))
        }
    }
}
