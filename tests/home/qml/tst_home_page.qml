import QtQuick
import QtQuick.Controls
import QtTest
import OrvaneDict
import OrvaneDictTesting
import "../../support/qml/find.js" as Find

Item {
    id: host
    width: 420
    height: 800

    // As in the window: the page and the overlay share a focus scope, which takes the focus back
    // when the focused control of a closing popup goes.
    FocusScope {
        id: scope
        anchors.fill: parent
        focus: true
        ToastOverlay { id: overlay; anchors.fill: parent; z: 10 }
    }

    TestCase {
        id: testCase
        name: "HomePage"
        when: windowShown

        Component {
            id: pageComponent
            HomePage { width: 420; height: 800 }
        }

        function init() {
            DictionaryTesting.acceptTerms()
            verify(DictionaryTesting.signIn())
            DictionaryTesting.resetNavigator()
        }

        // The page shows the consent dialog its view model asks for, over the dimmed page, and
        // only the dialog's buttons close it; another dialog taking its place ends the ask.
        function test_consentDialogsFollowTheViewModel() {
            DictionaryTesting.forgetTerms()
            const page = createTemporaryObject(pageComponent, scope)
            const vm = page.viewModel
            compare(vm.consentDialog, HomeViewModel.TermsConsentDialog)
            tryVerify(() => findChild(overlay, "termsDialog") !== null)
            fuzzyCompare(findChild(overlay, "popupBackground").color.a, 100 / 255, 0.01)
            mouseClick(host, 2, 2)
            verify(findChild(overlay, "termsDialog") !== null)

            mouseClick(findChild(overlay, "termsDisagree"))
            compare(vm.consentDialog, HomeViewModel.SecondTermsConsentDialog)
            tryVerify(() => findChild(overlay, "secondTermsDialog") !== null)
            verify(findChild(overlay, "termsDialog") === null)
            compare(ToastLayer.popupModel.count, 1)
            mouseClick(findChild(overlay, "secondTermsConfirm"))
            compare(vm.consentDialog, HomeViewModel.TermsConsentDialog)
            tryVerify(() => findChild(overlay, "termsDialog") !== null)

            ToastLayer.showPopup("qrc:/OrvaneDict/routers/NotFoundPage.qml", {}, { group: ToastLayer.dialogGroup })
            compare(vm.consentDialog, HomeViewModel.NoConsentDialog)
            tryVerify(() => findChild(overlay, "termsDialog") === null)
            ToastLayer.closeAll()
        }

        // The notice scrolls with its bar shown, and no line runs under the bar.
        function test_consentTextKeepsClearOfItsScrollBar() {
            DictionaryTesting.forgetTerms()
            const page = createTemporaryObject(pageComponent, scope)
            tryVerify(() => findChild(overlay, "termsDialog") !== null)
            const scroll = findChild(overlay, "termsMessageScroll")
            const message = findChild(overlay, "termsMessage")
            const bar = scroll.ScrollBar.vertical
            tryVerify(() => scroll.cut && bar.visible)
            const textRight = message.mapToItem(scroll, message.contentWidth, 0).x
            verify(textRight <= bar.mapToItem(scroll, 0, 0).x, "text to " + textRight + ", bar from " + bar.x)
            ToastLayer.closeAll()
        }

        // The consent dialog opens on Agree with its ring; Enter agrees, and the keyboard, which
        // had nowhere to be before the dialog, goes to the search bar.
        function test_consentDialogByKeyboard() {
            DictionaryTesting.forgetTerms()
            const page = createTemporaryObject(pageComponent, scope)
            overlay.currentPage = page
            tryVerify(() => findChild(overlay, "termsDialog") !== null)
            const agree = findChild(findChild(overlay, "termsAgree"), "primaryButtonControl")
            tryVerify(() => agree.activeFocus)
            verify(ringShows(agree))
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "termsDialog") === null)
            tryVerify(() => host.Window.activeFocusItem === findChild(page, "homeSearchBar"))
            overlay.currentPage = null
        }

        // Tab enters the history at its top row, also after lookups put new rows above the row
        // that was current.
        function test_tabEntersTheHistoryAtItsTop() {
            DictionaryTesting.recordLookup("de0010")
            DictionaryTesting.recordLookup("de0001")
            const page = createTemporaryObject(pageComponent, scope)
            const list = findChild(page, "homeHistoryList")
            tryVerify(() => list.count >= 2, 5000)
            findChild(page, "homeSearchBar").forceActiveFocus()
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, 1)
            keyClick(Qt.Key_Backtab)
            const before = list.count
            DictionaryTesting.recordLookup("de0002")
            tryVerify(() => list.count === before + 1, 5000)
            keyClick(Qt.Key_Tab)
            verify(list.activeFocus)
            tryCompare(list, "currentIndex", 0)
        }

        function test_historyRowsShowTheNewestLookupsAndOpenTheWordPage() {
            DictionaryTesting.recordLookup("de0010")
            DictionaryTesting.recordLookup("de0001")
            const page = createTemporaryObject(pageComponent, scope)
            const list = findChild(page, "homeHistoryList")
            tryVerify(() => list.count >= 2, 5000)
            tryVerify(() => findChild(page, "homeHistory").visible)
            const first = list.itemAtIndex(0)
            compare(first.headword, "gehen")
            mouseClick(first)
            compare(DictionaryTesting.paths(), ["/word"])
            compare(DictionaryTesting.topArguments().from, "HISTORY")
            compare(DictionaryTesting.topArguments().word, "gehen")
        }

        function test_searchBarFadesTheSearchPageIn() {
            const page = createTemporaryObject(pageComponent, scope)
            const bar = Find.first(page, item => item.Accessible.name === S.type_words_here)
            verify(bar)
            mouseClick(bar)
            tryVerify(() => DictionaryTesting.paths().length === 1)
            compare(DictionaryTesting.paths(), ["/search"])
        }

        function test_accountAndWordbookButtons() {
            const page = createTemporaryObject(pageComponent, scope)
            mouseClick(findChild(page, "homeAccountButton"))
            compare(DictionaryTesting.paths(), ["/account"])
            const wordbooks = Find.first(page, item => item.Accessible.name === S.my_wordbooks)
            wordbooks.Accessible.pressAction()
            compare(DictionaryTesting.paths(), ["/account", "/user/wordbooks"])
        }

        function focusedName() {
            const item = host.Window.activeFocusItem
            return item ? item.objectName : ""
        }

        function ringShows(item) {
            const ring = Find.first(item, c => c.objectName === "focusFrame")
            return ring !== null && ring.visible
        }

        // Tab and Shift+Tab walk the controls top to bottom, each showing its ring; Enter and
        // Space run them.
        function test_keyboardWalksAndRunsTheControls() {
            DictionaryTesting.recordLookup("de0010")
            DictionaryTesting.recordLookup("de0001")
            const page = createTemporaryObject(pageComponent, scope)
            const list = findChild(page, "homeHistoryList")
            tryVerify(() => list.count >= 2, 5000)
            page.forceActiveFocus()
            const order = []
            for (let i = 0; i < 4; ++i) {
                keyClick(Qt.Key_Tab)
                // A list hands the focus to its current row and rings that row.
                const focusedItem = list.activeFocus ? list : host.Window.activeFocusItem
                order.push(focusedItem.objectName)
                verify(ringShows(focusedItem), focusedItem.objectName)
            }
            compare(order, ["homeAccountButton", "homeWordbookButton", "homeSearchBar", "homeHistoryList"])
            keyClick(Qt.Key_Backtab)
            compare(focusedName(), "homeSearchBar")

            // The history: Down moves to the second row, Enter opens it.
            keyClick(Qt.Key_Tab)
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, 1)
            keyClick(Qt.Key_Return)
            compare(DictionaryTesting.paths(), ["/word"])
            compare(DictionaryTesting.topArguments().word, "Haus")
            DictionaryTesting.resetNavigator()

            findChild(page, "homeWordbookButton").forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(DictionaryTesting.paths(), ["/user/wordbooks"])
            DictionaryTesting.resetNavigator()
            findChild(page, "homeSearchBar").forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryVerify(() => DictionaryTesting.paths().length === 1)
            compare(DictionaryTesting.paths(), ["/search"])
        }

        function test_headerIsThreeFifthsOfThePageAndShowsTheLogo() {
            const page = createTemporaryObject(pageComponent, scope)
            const header = findChild(page, "homeHeader")
            fuzzyCompare(header.height, 0.606 * 800, 1)
            tryCompare(findChild(page, "homeLogo"), "status", Image.Ready)
            tryCompare(findChild(page, "homeBrandImage"), "status", Image.Ready)
        }
    }
}
