import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import OrvaneDict

// The filled main button of forms and dialogs. Without an action it is disabled; the loading
// state only swaps the label for a spinner (callers that load also take the action away).
// Stretch it to the available width (Layout.fillWidth is on; anchor it outside layouts).
Item {
    id: root

    property string text
    // The fill colour; undefined means colorC4.
    property var fillColor: undefined
    property bool isLoading: false
    // A function called on tap, or null.
    property var action: null
    // How far the focus ring stands outside; 0 keeps it on the button, for one at the window's
    // edge.
    property real focusOffset: 4

    readonly property bool hasAction: typeof root.action === "function"
    readonly property bool hasFillColor: root.fillColor !== undefined && root.fillColor !== null
    // The control itself, for the accessibility tree and tests.
    readonly property alias control: button

    Layout.fillWidth: true
    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    Button {
        id: button
        objectName: "primaryButtonControl"
        anchors.fill: parent

        readonly property color fill: root.hasFillColor ? root.fillColor : ThemeUtils.colorC4

        enabled: root.hasAction
        text: root.text
        implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)
        topInset: 0
        bottomInset: 0
        leftInset: 0
        rightInset: 0
        Material.elevation: 0

        function trigger() {
            if (button.enabled && root.hasAction)
                root.action()
        }

        onClicked: button.trigger()
        // Space clicks by the style; Enter does as well.
        Keys.onReturnPressed: button.trigger()
        Keys.onEnterPressed: button.trigger()

        FocusFrame {
            radius: 10
            offset: root.focusOffset
        }

        Accessible.role: Accessible.Button
        Accessible.name: root.text
        Accessible.onPressAction: button.trigger()

        background: Rectangle {
            radius: 10
            // Material's disabled filled button: the text colour at 12 % (the style's own
            // disabled colour is transparent here, which left a bare label).
            color: button.enabled ? button.fill : ThemeUtils.withAlpha(ThemeUtils.colorC4, 31)
            Rectangle {
                // Press and hover feedback without elevation.
                anchors.fill: parent
                radius: parent.radius
                color: button.Material.rippleColor
                visible: button.enabled && (button.down || button.hovered)
            }
        }

        contentItem: Item {
            implicitWidth: label.implicitWidth
            implicitHeight: Math.max(label.implicitHeight, 18)

            Text {
                id: label
                objectName: "primaryButtonLabel"
                anchors.fill: parent
                visible: !root.isLoading
                text: root.text
                color: button.enabled ? ThemeUtils.colorC0Light : ThemeUtils.withAlpha(ThemeUtils.colorC4, 97)
                font.pixelSize: 14
                font.weight: 600
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                Accessible.ignored: true
            }

            Spinner {
                objectName: "primaryButtonSpinner"
                anchors.centerIn: parent
                width: 18
                height: 18
                visible: root.isLoading
                strokeWidth: 2
                color: root.hasFillColor ? root.fillColor : button.Material.accentColor
            }
        }
    }
}
