import QtQuick
import QtQuick.Controls
import OrvaneDict

// The "more" menu of the wordbook page: export, and edit while words are shown.
ToolButton {
    id: root
    required property WordbookPageViewModel viewModel

    objectName: "moreMenuButton"
    contentItem: Item {
        implicitWidth: 24
        implicitHeight: 24
        WordbookIcon { anchors.centerIn: parent; name: "more"; size: 20 }
    }
    onClicked: menu.open()
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: S.more
    Accessible.onPressAction: menu.open()

    Menu {
        id: menu
        objectName: "moreMenu"
        y: root.height

        MenuItem {
            objectName: "exportItem"
            text: S.export_wordbook
            onTriggered: root.viewModel.exportWordbook()
            Accessible.onPressAction: triggered()
        }
        MenuItem {
            objectName: "editItem"
            text: S.edit
            // Built each time the menu opens: only in normal mode with words.
            visible: root.viewModel.canEdit
            height: visible ? implicitHeight : 0
            onTriggered: root.viewModel.edit()
            Accessible.onPressAction: triggered()
        }
    }
}
