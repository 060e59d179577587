import QtQuick
import QtQuick.Controls
import OrvaneDict

// Draws the web-view sheet of WebViewSheetModel. Place one above all pages, filling the window.
Item {
    id: root

    // The sheet's popup, null until the first sheet opens: it is built then and kept.
    readonly property Popup sheet: sheetLoader.item

    // The sheet lives in a file of its own, so that nothing of it is even compiled before a sheet
    // opens.
    Loader {
        id: sheetLoader
    }

    function follow() {
        if (WebViewSheetModel.open) {
            if (!sheetLoader.item)
                sheetLoader.setSource(Qt.resolvedUrl("WebViewSheet.qml"), { parent: root })
            sheetLoader.item.open()
        } else if (sheetLoader.item) {
            sheetLoader.item.close()
        }
    }

    Connections {
        target: WebViewSheetModel
        function onOpenChanged() { root.follow() }
    }

    Component.onCompleted: if (WebViewSheetModel.open) follow()
}
