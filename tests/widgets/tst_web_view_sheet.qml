import QtQuick
import QtTest
import OrvaneDict
import OrvaneDictTesting

Item {
    id: host
    width: 480
    height: 800

    WebViewSheetLayer {
        id: layer
        anchors.fill: parent
    }

    TestCase {
        name: "WebViewSheet"
        when: windowShown

        // Nothing listens there: the view shows its own error page without any network.
        readonly property url pageUrl: "http://127.0.0.1:9/stac/tc_privacy_zh.html"

        function openSheet() {
            verify(WebViewSheetModel.show(pageUrl))
            tryCompare(layer.sheet, "opened", true)
        }

        function cleanup() {
            WebViewSheetModel.close()
            if (layer.sheet)
                tryCompare(layer.sheet, "visible", false)
            AppearanceForTesting.setDark(null)
        }

        function test_sizeAndWhiteUnderDark() {
            AppearanceForTesting.setDark(true)
            verify(ThemeUtils.isDark)
            openSheet()
            compare(layer.sheet.height, 640)
            compare(layer.sheet.y + layer.sheet.height, host.height)
            compare(layer.sheet.width, host.width)
            const background = findChild(layer.sheet.contentItem, "webViewSheetBackground")
            compare(background.color, Qt.color("#FFFFFFFF"))
            compare(background.radius, 15)
            const close = findChild(layer.sheet.contentItem, "webViewSheetClose")
            compare(close.text, S.close)
            compare(close.x, 12)
            compare(close.width, host.width - 24)
            const box = findChild(layer.sheet.contentItem, "webViewLoader").parent
            compare(box.url, pageUrl)
            compare(box.y + box.height + 6, close.y)
        }

        function test_closeButtonCloses() {
            openSheet()
            const close = findChild(layer.sheet.contentItem, "webViewSheetClose")
            mouseClick(close)
            tryCompare(WebViewSheetModel, "open", false)
            tryCompare(layer.sheet, "visible", false)
        }

        function test_tapOnDimmedAreaCloses() {
            openSheet()
            mouseClick(host, host.width / 2, 40)
            tryCompare(WebViewSheetModel, "open", false)
        }

        function test_backCloses() {
            openSheet()
            verify(WebViewSheetModel.handleBack())
            tryCompare(layer.sheet, "visible", false)
            verify(!WebViewSheetModel.handleBack())
        }

        function test_webViewExistsOnlyWhileOpen() {
            openSheet()
            const box = findChild(layer.sheet.contentItem, "webViewLoader").parent
            tryVerify(() => box.view !== null)
            compare(box.view.url, pageUrl)
            WebViewSheetModel.close()
            tryCompare(layer.sheet, "visible", false)
            compare(box.view, null)
        }

        function test_refusesNonWebUrls_data() {
            return [
                { tag: "file", url: "file:///etc/passwd" },
                { tag: "javascript", url: "javascript:alert(1)" },
                { tag: "empty", url: "" },
            ]
        }

        function test_refusesNonWebUrls(data) {
            verify(!WebViewSheetModel.show(data.url))
            verify(!WebViewSheetModel.open)
            verify(!layer.sheet || !layer.sheet.visible)
        }
    }
}
