import QtQuick
import QtQuick.Layouts
import OrvaneDict

// The bar of editing mode: select all, move, remove, exit.
Rectangle {
    id: root
    required property WordbookPageViewModel viewModel

    objectName: "editingControlBar"
    implicitHeight: 44
    color: ThemeUtils.colorC4

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 0
        EditingControlBarButton {
            objectName: "selectAllButton"
            label: S.select_all
            icon: root.viewModel.selectAllFilled ? "circleFilled" : "circle"
            iconGap: 12
            enabledAction: root.viewModel.selectAllEnabled
            onTap: root.viewModel.tapSelectAll()
        }
        Item { Layout.fillWidth: true }
        EditingControlBarButton {
            id: moveButton
            objectName: "moveButton"
            label: S.move
            icon: "move"
            enabledAction: root.viewModel.moveEnabled
            onTap: {
                const p = moveButton.mapToItem(null, 0, 0)
                root.viewModel.showPicker(Qt.rect(p.x, p.y, moveButton.width, moveButton.height))
            }
        }
        EditingControlBarButton {
            objectName: "removeButton"
            label: S.remove
            icon: "delete"
            enabledAction: root.viewModel.removeEnabled
            onTap: root.viewModel.removeSelected()
        }
        EditingControlBarButton {
            objectName: "exitButton"
            label: S.exit
            icon: "exit"
            onTap: root.viewModel.exitEditing()
        }
    }
}
