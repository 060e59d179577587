import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// Tells whether the word is in a wordbook; a tap adds it to the most recent one when it is in
// none, and opens the menu of all wordbooks.
TapButton {
    id: root
    required property AddToWordbookViewModel viewModel

    objectName: "addToWordbookButton"
    implicitWidth: row.implicitWidth + 16
    implicitHeight: 32

    function tapped() {
        const p = root.mapToItem(null, 0, 0)
        root.viewModel.tap(Qt.rect(p.x, p.y, root.width, root.height))
    }

    Component {
        id: menu
        AddToWordbookMenu { viewModel: root.viewModel }
    }
    Connections {
        target: root.viewModel
        function onMenuRequested(anchor) { ToastLayer.open(menu, {}, ToastLayer.attachedCard(anchor)) }
    }
    TextDialogOpener { viewModel: root.viewModel }

    Accessible.name: root.viewModel.label
    onActivated: root.tapped()

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: root.pressed ? ThemeUtils.withAlpha(ThemeUtils.colorC4, 20) : "transparent"
    }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 4
        WordbookIcon {
            objectName: "addToWordbookIcon"
            visible: root.viewModel.showsIcon
            name: root.viewModel.checked ? "check" : "listAdd"
            color: ThemeUtils.colorC3
            size: 20
        }
        Text {
            objectName: "addToWordbookLabel"
            text: root.viewModel.label
            color: ThemeUtils.colorC4
            font.pixelSize: 13
            font.weight: 600
            Accessible.ignored: true
        }
    }
}
