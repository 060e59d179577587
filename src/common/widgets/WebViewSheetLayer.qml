import QtQuick
import QtQuick.Controls
import OrvaneDict

// Draws the web-view sheet of WebViewSheetModel. Place one above all pages, filling the window.
Item {
    id: root

    // The sheet's popup, null until the first sheet opens: it is built then and kept.
    readonly property Popup sheet: sheetLoader.item

    Loader {
        id: sheetLoader
        active: false

        sourceComponent: Popup {
            id: popup
            objectName: "webViewSheet"
            parent: root
            modal: true
            focus: true
            dim: true
            // A tap on the dimmed page or Escape/Back closes it; the sheet itself cannot be dragged.
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            x: 0
            width: root.width
            height: Math.round(root.height * 0.8)
            y: root.height - height
            padding: 0
            background: null

            enter: Transition {
                NumberAnimation { property: "y"; from: root.height; to: root.height - popup.height; duration: 200; easing.type: Easing.OutCubic }
            }
            exit: Transition {
                NumberAnimation { property: "y"; to: root.height; duration: 150; easing.type: Easing.InCubic }
            }

            onClosed: WebViewSheetModel.close()

            contentItem: Item {
                objectName: "webViewSheetBox"
                clip: true

                Keys.onBackPressed: event => { popup.close(); event.accepted = true }

                // White in both themes: the pages shown are made for a white background. The lower
                // corners run past the bottom edge so only the top two appear rounded.
                Rectangle {
                    objectName: "webViewSheetBackground"
                    anchors.fill: parent
                    anchors.bottomMargin: -radius
                    radius: 15
                    color: "#FFFFFFFF"
                }

                WebViewBox {
                    id: webView
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    // Below the rounded corners, since the engine's surface cannot be masked.
                    anchors.topMargin: 15
                    anchors.bottom: closeButton.top
                    anchors.bottomMargin: 6
                    url: WebViewSheetModel.url
                    // Built when the sheet opens, released once it has closed.
                    active: popup.visible
                }

                PrimaryButton {
                    id: closeButton
                    objectName: "webViewSheetClose"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    text: S.close
                    action: () => popup.close()
                }
            }
        }
    }

    function follow() {
        if (WebViewSheetModel.open) {
            sheetLoader.active = true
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
