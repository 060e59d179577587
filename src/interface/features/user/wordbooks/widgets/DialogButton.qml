import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import OrvaneDict

// A filled dialog button; while loading it is disabled and spins in its own colour.
Button {
    id: root

    property color color: ThemeUtils.colorC2
    property string title
    property bool isLoading: false
    property var tapAction: null

    readonly property bool hasAction: typeof root.tapAction === "function"

    enabled: !root.isLoading && root.hasAction
    text: root.title
    Material.elevation: 0
    topInset: 0
    bottomInset: 0
    implicitHeight: 40

    function trigger() {
        if (root.enabled)
            root.tapAction()
    }
    onClicked: root.trigger()
    Keys.onReturnPressed: root.trigger()
    Keys.onEnterPressed: root.trigger()

    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.onPressAction: root.trigger()

    background: Rectangle {
        radius: 12
        color: root.color
        opacity: root.enabled || root.isLoading ? 1 : 0.5
    }

    FocusFrame { radius: 12 }

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        Text {
            id: label
            anchors.centerIn: parent
            visible: !root.isLoading
            text: root.title
            color: ThemeUtils.greyColor(0)
            font.pixelSize: 14
            Accessible.ignored: true
        }
        Spinner {
            objectName: "dialogButtonSpinner"
            anchors.centerIn: parent
            width: 18
            height: 18
            strokeWidth: 2
            visible: root.isLoading
            color: ThemeUtils.greyColor(0)
        }
    }
}
