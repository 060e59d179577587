import QtQuick
import QtQuick.Controls
import QtTest
import OrvaneDict
import WordFormsTesting
import "../../support/qml/find.js" as Find

Item {
    id: host
    width: 400
    height: 700

    property int backs: 0

    Component { id: pageComponent; WordFormsPage { width: host.width; height: host.height } }

    // As the window's back shortcut.
    Shortcut {
        sequences: [StandardKey.Back, "Esc", "Back"]
        onActivated: host.backs++
    }

    TestCase {
        name: "WordFormsPage"
        when: windowShown

        // Every visible item below `item` with that object name, in tree order.
        function openPage(headword) {
            const page = createTemporaryObject(pageComponent, host, FormsTestSupport.arguments(headword))
            FormsTestSupport.fetch(headword)
            tryVerify(() => page.pageModel.loaded, 10000)
            return page
        }

        function accessibleNames(items) {
            return items.map(item => item.Accessible.name)
        }


        function findChip(root, title) {
            const chips = Find.all(root, "sheetChip").concat(Find.all(root, "footerChip"))
            return chips.find(chip => chip.Accessible.name === title)
        }

        function test_placeholderGivesWayToTables() {
            // Forms that no other test fetched.
            const page = createTemporaryObject(pageComponent, host, FormsTestSupport.arguments("laufen"))
            const placeholder = findChild(page, "formsPlaceholder")
            verify(placeholder.visible)
            verify(!findChild(page, "formsList").visible)
            verify(!findChild(page, "filterButton").visible)
            compare(findChild(page, "pageTitle").text, "laufen")

            const rows = Find.all(placeholder, "placeholderRow")
            compare(rows.length, 9)
            // Evenly spread down the page; rows 3 to 5 start with the short bar.
            const gap = rows[1].y - rows[0].y
            for (let i = 1; i < rows.length; ++i)
                fuzzyCompare(rows[i].y - rows[i - 1].y, gap, 0.5)
            const firstWidths = rows.map(row => Find.all(row, "placeholderBar").sort((a, b) => a.x - b.x)[0].width)
            compare(firstWidths, [150, 150, 90, 90, 90, 150, 150, 150, 150])
            for (const row of rows)
                compare(Find.all(row, "placeholderBar").map(bar => bar.height), [30, 30])

            FormsTestSupport.fetch("laufen")
            tryVerify(() => !placeholder.visible, 10000)
            verify(findChild(page, "formsList").visible)
            verify(findChild(page, "filterButton").visible)
            compare(findChild(page, "pageTitle").font.family, "Libre")
            const headings = accessibleNames(Find.all(page, "groupHeading"))
            verify(headings.indexOf("Present") >= 0)
            verify(headings.indexOf("Indicative") >= 0)
            const forms = accessibleNames(Find.all(page, "formRow"))
            verify(forms.indexOf("ich gehe") >= 0, forms)
            verify(forms.indexOf("ich ging Obsolete") >= 0, forms)
        }

        // Forms already in the store: the tables are there when the page is made, and nothing
        // is made hidden for them (the placeholder, the tags of forms that are not obsolete).
        function test_storedFormsMakeOnlyWhatIsShown_data() {
            return [
                { tag: "verb", headword: "gehen", tags: 1 },
                { tag: "adjective", headword: "lang", tags: 1 },
                { tag: "noun", headword: "Haus", tags: 0 },
            ]
        }
        function test_storedFormsMakeOnlyWhatIsShown(data) {
            FormsTestSupport.fetch(data.headword)
            const lex = FormsTestSupport.arguments(data.headword).lex
            tryVerify(() => WordRepository.hasFormsForLex(lex), 10000)
            const page = createTemporaryObject(pageComponent, host, FormsTestSupport.arguments(data.headword))
            verify(page.pageModel.loaded)
            compare(Find.first(page, item => item.objectName === "placeholderRow"), null)
            compare(Find.first(page, item => item.objectName === "obsoleteTag" && !item.visible), null)
            compare(Find.all(page, "obsoleteTag").length, data.tags)
            verify(Find.all(page, "formRow").length > 0)
        }

        function test_footerChips_data() {
            return [
                { tag: "verb", headword: "gehen", chips: ["Main Clause", "Singular"], button: true },
                { tag: "adjective", headword: "schön", chips: ["Singular"], button: true },
                { tag: "noun", headword: "Haus", chips: [], button: false },
            ]
        }
        function test_footerChips(data) {
            const page = openPage(data.headword)
            const footer = findChild(page, "formsFooter")
            const chips = Find.all(footer, "footerChip")
            compare(accessibleNames(chips), data.chips)
            compare(findChild(page, "filterButton").visible, data.button)
            const text = findChild(page, "footerText")
            compare(text.text, data.chips.length > 0 ? "Words above also match conditions: " : "")
            verify(text.height > 0) // keeps its line
            for (const chip of chips) {
                verify(chip.selected)
                verify(chip.Accessible.checked)
            }
            if (chips.length === 0)
                return
            // A footer chip opens the sheet and changes nothing.
            const sheet = findChild(page, "filterSheet")
            mouseClick(chips[0])
            tryVerify(() => sheet.opened)
            compare(accessibleNames(Find.all(footer, "footerChip")), data.chips)
        }

        // In a window wider than the page column the sheet stays under the page, and the page
        // has the drawn back button of every other page, not a glyph.
        function test_sheetStaysInThePageColumn() {
            const page = openPage("gehen")
            page.width = 300
            page.x = 50
            const sheet = findChild(page, "filterSheet")
            mouseClick(findChild(page, "filterButton"))
            tryVerify(() => sheet.opened)
            const panel = sheet.background
            fuzzyCompare(panel.mapToItem(host, 0, 0).x, 50, 0.5)
            fuzzyCompare(panel.width, 300, 0.5)
            const content = sheet.contentItem.mapToItem(host, 0, 0)
            verify(content.x >= 50 && content.x + sheet.contentItem.width <= 350)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible)
            const back = findChild(page, "backButton")
            verify(!back.text, "a glyph: " + back.text)
            verify(Find.first(back, c => c instanceof Canvas))
        }

        function test_sheetTogglesChipsAndKeepsTheLastOne() {
            const page = openPage("gehen")
            const sheet = findChild(page, "filterSheet")
            mouseClick(findChild(page, "filterButton"))
            tryVerify(() => sheet.opened)
            compare(sheet.height, 470)
            const content = sheet.contentItem
            compare(accessibleNames(Find.all(content, "panelTitle")),
                    ["Tense", "Mood", "Person", "Passive", "Syntax", "Plural"])
            // The panels keep clear of the sheet's edges.
            const panels = Find.all(content, "filterPanel")
            const topLeft = panels[0].mapToItem(sheet.background, 0, 0)
            const last = panels[panels.length - 1]
            const bottomRight = last.mapToItem(sheet.background, last.width, last.height)
            verify(topLeft.x >= 10 && topLeft.y >= 10, "top left " + topLeft)
            verify(bottomRight.x <= sheet.width - 10 && bottomRight.y <= sheet.height - 10, "bottom right " + bottomRight)

            // The verb's singular is the only number selected: deselecting it keeps it.
            const singular = () => findChip(content, "Singular")
            const plural = () => findChip(content, "Plural")
            verify(singular().selected)
            verify(!plural().selected)
            mouseClick(singular())
            verify(singular().selected)

            mouseClick(plural())
            tryVerify(() => plural().selected)
            verify(singular().selected)
            // No single number any more: the footer lists only the clause.
            compare(accessibleNames(Find.all(findChild(page, "formsFooter"), "footerChip")), ["Main Clause"])
            verify(accessibleNames(Find.all(page, "formRow")).indexOf("wir gehen(wir)") >= 0)

            mouseClick(singular())
            tryVerify(() => !singular().selected)
            mouseClick(plural())
            verify(plural().selected)
            compare(accessibleNames(Find.all(findChild(page, "formsFooter"), "footerChip")), ["Main Clause", "Plural"])

            // The press action does what a tap does.
            singular().Accessible.pressAction()
            tryVerify(() => singular().selected)

            // Back closes the sheet, not the page.
            host.backs = 0
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.pageModel.filterSheetOpen)
            compare(host.backs, 0)
            keyClick(Qt.Key_Escape)
            compare(host.backs, 1)
        }

        // The bands the list holds now; a band put aside for reuse is only culled, so it stays
        // visible to Find.
        function bandsOf(list) {
            const bands = []
            for (let i = 0; i < list.count; ++i) {
                const band = list.itemAtIndex(i)
                if (band)
                    bands.push(band)
            }
            return bands
        }

        // The tiles are drawn on a layer of their own: each group of the bands the list holds has
        // one tile there, lying exactly under it, and the layer holds no other tile.
        function verifyTilesUnderGroups(page) {
            const list = findChild(page, "formsList")
            let groups = []
            for (const band of bandsOf(list))
                groups = groups.concat(Find.all(band, "groupHeading").map(heading => heading.parent).filter(group => !group.band))
            const tiles = Find.all(findChild(page, "tileLayer"), "groupTile")
            verify(groups.length > 0)
            compare(tiles.length, groups.length)
            const rectOf = item => {
                const at = item.mapToItem(page, 0, 0)
                return [Math.round(at.x), Math.round(at.y), Math.round(item.width), Math.round(item.height)].join(",")
            }
            const tileRects = tiles.map(rectOf)
            for (const group of groups)
                verify(tileRects.indexOf(rectOf(group)) >= 0, "no tile under " + group.title + " at " + rectOf(group))
        }
        function test_tilesLieUnderTheirGroups() {
            const page = openPage("gehen")
            const list = findChild(page, "formsList")
            verifyTilesUnderGroups(page)
            list.positionViewAtEnd()
            waitForRendering(list)
            verifyTilesUnderGroups(page)
            list.positionViewAtBeginning()
            waitForRendering(list)
            verifyTilesUnderGroups(page)

            // Without the present tense its band goes, and the bands below move up.
            const sheet = findChild(page, "filterSheet")
            mouseClick(findChild(page, "filterButton"))
            tryVerify(() => sheet.opened)
            const titles = () => bandsOf(list).map(band => band.title)
            verify(titles().indexOf("Present") >= 0)
            mouseClick(findChip(sheet.contentItem, "Present"))
            tryVerify(() => titles().indexOf("Present") < 0)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible)
            verifyTilesUnderGroups(page)
        }

        function test_longFormsWrapBetweenWords() {
            const page = openPage("lang")
            const cells = Find.all(page, "formWords")
            verify(cells.length === 2, cells.length)
            const limit = page.width * 0.26
            for (const cell of cells) {
                verify(cell.width <= limit + 0.5, cell.width)
                verify(cell.height > 14 * 1.5, cell.height) // more than one line
            }
            const tags = Find.all(page, "obsoleteTag")
            compare(tags.length, 1)
            const words = Array.from(cells[0].children).filter(child => child.visible && child.text !== undefined
                                                   && child !== tags[0] && child.implicitWidth > 0)
            const last = words[words.length - 1]
            verify(tags[0].y > last.y || (tags[0].y === last.y && tags[0].x > last.x))
        }

        // The chips push from C++; QML's navigator and word store are the application's own.
        function test_openingFetchesAndPushes() {
            FormsTestSupport.open("machen")
            compare(Navigator.currentPath, "/word/forms")
            compare(Navigator.depth, 2)
            Navigator.goBack()
            compare(Navigator.depth, 1)
            tryVerify(() => WordRepository.hasFormsForLex("machen__Verb"), 10000)
        }

        function test_nounHasEmptyLeadingCells() {
            const page = openPage("Haus")
            const leading = Find.all(page, "formLeading")
            verify(leading.length > 0)
            for (const cell of leading)
                compare(cell.text, "")
            verify(Find.all(page, "groupHeading").length > 0)
        }

        function test_keyboardReachesChipsAndSheet() {
            const page = openPage("gehen")
            const sheet = findChild(page, "filterSheet")
            // The sheet's panels are made when it first opens.
            compare(Find.all(sheet.contentItem, "filterPanel").length, 0)

            // Short enough that the footer lies below the tables out of view.
            page.height = 320
            const chip = Find.all(findChild(page, "formsFooter"), "footerChip")[0]
            verify(chip.activeFocusOnTab)
            chip.forceActiveFocus()
            verify(findChild(chip, "focusFrame").visible)
            // Below the tables, it is brought into view.
            const list = findChild(page, "formsList")
            const at = chip.mapToItem(list, 0, 0).y
            verify(at >= 0 && at + chip.height <= list.height, "the focused chip is in view: " + at)
            keyClick(Qt.Key_Return)
            tryVerify(() => sheet.opened)
            verify(Find.all(sheet.contentItem, "filterPanel").length > 0)

            // Tab walks the sheet's chips; Space runs the one with the focus.
            keyClick(Qt.Key_Tab)
            const focused = Find.all(sheet.contentItem, "sheetChip").find(c => c.activeFocus)
            verify(focused !== undefined, "a sheet chip has the focus")
            verify(findChild(focused, "focusFrame").visible)
            const plural = findChip(sheet.contentItem, "Plural")
            plural.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryVerify(() => plural.selected)

            host.backs = 0
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.pageModel.filterSheetOpen)
            compare(host.backs, 0)

            // The filter button shows its ring, and Enter opens the sheet as Space does.
            const button = findChild(page, "filterButton")
            button.forceActiveFocus(Qt.TabFocusReason)
            verify(findChild(button, "focusFrame").visible)
            keyClick(Qt.Key_Return)
            tryVerify(() => sheet.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.pageModel.filterSheetOpen)
        }
    }
}
