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

    // The padding of each button: 8 where the bar has room, less in a narrow window, never under
    // 2; where even that is short (German labels are long) the labels break between words.
    readonly property real contentSum: selectAll.contentWidth + moveButton.contentWidth
        + removeButton.contentWidth + exitButton.contentWidth
    readonly property real buttonPadding: Math.max(2, Math.min(8, (width - 8 - contentSum) / 8))
    readonly property bool compact: contentSum + 8 * buttonPadding > width - 8

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 0
        EditingControlBarButton {
            id: selectAll
            objectName: "selectAllButton"
            sidePadding: root.buttonPadding
            compact: root.compact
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
            sidePadding: root.buttonPadding
            compact: root.compact
            label: S.move
            icon: "move"
            enabledAction: root.viewModel.moveEnabled
            onTap: {
                const p = moveButton.mapToItem(null, 0, 0)
                root.viewModel.showPicker(Qt.rect(p.x, p.y, moveButton.width, moveButton.height))
            }
        }
        EditingControlBarButton {
            id: removeButton
            objectName: "removeButton"
            sidePadding: root.buttonPadding
            compact: root.compact
            label: S.remove
            icon: "delete"
            enabledAction: root.viewModel.removeEnabled
            onTap: root.viewModel.removeSelected()
        }
        EditingControlBarButton {
            id: exitButton
            objectName: "exitButton"
            sidePadding: root.buttonPadding
            compact: root.compact
            label: S.exit
            icon: "exit"
            onTap: root.viewModel.exitEditing()
        }
    }
}
