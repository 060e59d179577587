import QtQuick
import QtTest
import OrvaneDict
import OrvaneDictTesting

Item {
    id: host
    width: 400
    height: 400

    Component { id: tagComponent; TagWidget { text: "pl."; fontSize: 10; horizontalPadding: 4; verticalPadding: 0 } }
    Component { id: iconComponent; TintedIcon { size: 20 } }
    Component { id: boxComponent; HalfRoundedBox { Rectangle { objectName: "child"; width: 50; height: 30 } } }
    Component { id: pageComponent; WebviewPage { width: host.width; height: host.height } }

    TestCase {
        name: "SharedWidgets"
        when: windowShown

        function cleanup() { AppearanceForTesting.setDark(null) }

        function test_tagWithoutPrefixHasTextOnly() {
            const tag = createTemporaryObject(tagComponent, host)
            verify(!findChild(tag, "tagPrefix").visible)
            const text = findChild(tag, "tagText")
            compare(text.x, 4)
            compare(tag.width, text.implicitWidth + 8)
            compare(findChild(tag, "tagBackground").color, ThemeUtils.colorC0Light)
            compare(tag.Accessible.name, "pl.")
        }

        function test_tagWithPrefixAndColour() {
            const tag = createTemporaryObject(tagComponent, host, { prefix: "der", color: "#112233" })
            const prefix = findChild(tag, "tagPrefix")
            const text = findChild(tag, "tagText")
            verify(prefix.visible)
            compare(prefix.x, 4)
            compare(text.x, prefix.x + prefix.width + 4)
            compare(tag.width, prefix.width + 4 + text.implicitWidth + 8)
            compare(findChild(tag, "tagBackground").color, Qt.color("#112233"))
            compare(tag.Accessible.name, "der pl.")
        }

        // Icons of one colour share an image; the colour's transparency becomes the opacity and
        // a change of colour or drawing loads the other image.
        function test_tintedIconNamesItsImage() {
            const icon = createTemporaryObject(iconComponent, host, { name: "history", color: "#80112233" })
            compare(icon.source, Qt.url("image://tinted/112233/history.svg"))
            fuzzyCompare(icon.opacity, 128 / 255, 0.002)
            tryCompare(icon, "status", Image.Ready)
            compare(icon.sourceSize, Qt.size(20, 20))
            icon.color = "#445566"
            compare(icon.source, Qt.url("image://tinted/445566/history.svg"))
            compare(icon.opacity, 1)
            icon.name = ""
            compare(icon.source, Qt.url(""))
        }

        function test_paletteFollowsAppearance() {
            AppearanceForTesting.setDark(false)
            compare(ThemeUtils.colorC4, Qt.color("#142C41"))
            const tag = createTemporaryObject(tagComponent, host)
            AppearanceForTesting.setDark(true)
            compare(ThemeUtils.colorC4, Qt.color("#F2E8C3"))
            compare(findChild(tag, "tagBackground").color, Qt.color("#324A5F"))
        }

        // What the frame reads to style the window.
        function test_themeDataReadableFromQml() {
            const dark = ThemeProvider.getTheme(true)
            verify(dark.dark)
            compare(dark.background, Qt.color("#3C3C3C"))
            compare(dark.subtitle1.pixelSize, 14)
            compare(ThemeProvider.getTheme(false).titleBarForeground, Qt.color("#3C3C3C"))
            compare(ThemeProvider.getThemeMode(), ThemeProvider.System)
        }

        function test_halfRoundedBoxWrapsItsChild() {
            const box = createTemporaryObject(boxComponent, host)
            compare(box.width, 50)
            compare(box.height, 30)
            compare(box.tint, ThemeUtils.withAlpha(ThemeUtils.colorC4, 10))
            verify(findChild(box, "child") !== null)
        }

        function test_webviewPageShowsOnlyTheView() {
            const page = createTemporaryObject(pageComponent, host,
                                               { title: "About", url: "http://127.0.0.1:9/about" })
            const box = findChild(page, "webviewPageView")
            compare(box.url, Qt.url("http://127.0.0.1:9/about"))
            compare(box.height, page.height)
            verify(page.header === null)
            // The one web view, with script and autoplay off.
            tryVerify(() => box.view !== null)
            compare(box.view.url, box.url)
            verify(!box.view.settings.javascriptEnabled)
            verify(box.view.settings.playbackRequiresUserGesture)
        }
    }
}
