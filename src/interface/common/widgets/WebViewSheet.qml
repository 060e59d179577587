import QtQuick
import QtQuick.Controls
import OrvaneDict

// The web-view sheet itself. WebViewSheetLayer builds it, with itself as parent, the first time a
// sheet opens.
Popup {
    id: popup
    objectName: "webViewSheet"
    modal: true
    focus: true
    dim: true
    // A tap on the dimmed page or Escape/Back closes it; the sheet itself cannot be dragged.
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // In a wide window the sheet keeps the page column's width, centred.
    width: Math.min(popup.parent.width, 600)
    x: Math.round((popup.parent.width - width) / 2)
    height: Math.round(popup.parent.height * 0.8)
    y: popup.parent.height - height
    padding: 0
    background: null
    // Darkens the page in both modes (the style's dark-mode dim lightens it).
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }

    enter: Transition {
        NumberAnimation { property: "y"; from: popup.parent.height; to: popup.parent.height - popup.height; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: popup.parent.height; duration: 150; easing.type: Easing.InCubic }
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
            // On the window's bottom edge.
            focusOffset: 0
        }
    }
}
