import QtQuick
import QtQuick.Controls
import OrvaneDict

// Draws the ToastLayer above the page stack: popups, then the loading overlay, then toasts on
// top. Where nothing is shown, taps pass through to the page.
Item {
    id: root

    Repeater {
        model: ToastLayer.popupModel

        delegate: Item {
            id: popup
            required property int entryId
            required property var entry
            objectName: "popup"
            width: root.width
            height: root.height

            Rectangle {
                objectName: "popupBackground"
                anchors.fill: parent
                color: popup.entry.backgroundColor
            }

            // Swallows taps so that they do not reach the page, unless the popup lets them.
            MouseArea {
                objectName: "popupBackgroundArea"
                anchors.fill: parent
                enabled: !popup.entry.tapThrough
                acceptedButtons: Qt.AllButtons
                onClicked: ToastLayer.tapPopupBackground(popup.entryId)
                onWheel: wheel => wheel.accepted = true
            }

            // Tap-through: the press is reported and then handed on to the page below.
            MouseArea {
                anchors.fill: parent
                enabled: popup.entry.tapThrough
                onPressed: mouse => {
                    mouse.accepted = false;
                    ToastLayer.tapPopupBackground(popup.entryId);
                }
            }

            Item {
                id: card
                width: loader.width
                height: loader.height
                readonly property point position: ToastLayer.contentPosition(
                    popup.entryId, Qt.size(width, height), Qt.size(root.width, root.height))
                x: position.x
                y: position.y

                // Taps on the card's own blank parts are not taps on the background.
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.AllButtons
                }

                Loader {
                    id: loader
                    objectName: "popupContent"
                    Component.onCompleted: setSource(popup.entry.source, popup.entry.properties)
                    onLoaded: {
                        if ("popupId" in item)
                            item.popupId = popup.entryId;
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "loadingOverlay"
        anchors.fill: parent
        visible: ToastLayer.loadingCount > 0
        color: Qt.rgba(0, 0, 0, 0.26)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }

        // Built only while the overlay shows, so the start does not load the spinner's style.
        Loader {
            anchors.centerIn: parent
            active: parent.visible
            sourceComponent: BusyIndicator {
                objectName: "loadingSpinner"
                running: true
                Accessible.name: S.loading
            }
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        width: Math.min(root.width - 48, 480)
        spacing: 8

        Repeater {
            model: ToastLayer.toastModel

            delegate: Rectangle {
                id: toast
                required property int entryId
                required property var entry

                objectName: "toast"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(label.implicitWidth + 32, parent.width)
                height: label.implicitHeight + 20
                radius: 8
                color: Qt.rgba(0, 0, 0, 0.8)

                Accessible.role: Accessible.AlertMessage
                Accessible.name: toast.entry.text
                Accessible.onPressAction: ToastLayer.tapToast(toast.entryId)

                Text {
                    id: label
                    objectName: "toastText"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, toast.parent.width - 32)
                    text: toast.entry.text
                    color: "white"
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: ToastLayer.tapToast(toast.entryId)
                }
            }
        }
    }
}
