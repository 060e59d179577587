import QtQuick
import QtQuick.Controls
import OrvaneDict

// The "more" menu of the wordbook page: export, and edit while words are shown.
ToolButton {
    id: root
    required property WordbookPageViewModel viewModel

    objectName: "moreMenuButton"
    // Made at the first opening: most visits never open it.
    property Menu menu: null
    contentItem: Item {
        implicitWidth: 24
        implicitHeight: 24
        WordbookIcon { anchors.centerIn: parent; name: "more"; size: 20 }
    }
    onClicked: root.openMenu()
    Keys.onReturnPressed: root.openMenu()
    Keys.onEnterPressed: root.openMenu()
    // Inside the button: it stands at the page's right edge.
    FocusFrame { offset: 0; radius: root.width / 2 }
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: S.more
    Accessible.onPressAction: root.openMenu()

    function openMenu() {
        if (!root.menu)
            root.menu = menuComponent.createObject(root)
        root.menu.open()
    }

    component IconMenuItem: MenuItem {
        id: item
        property string iconName
        Keys.onReturnPressed: item.triggered()
        Keys.onEnterPressed: item.triggered()
        contentItem: Row {
            spacing: 10
            WordbookIcon { name: item.iconName; size: 16; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: item.text
                color: ThemeUtils.colorC4
                font: item.font
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }
    }

    Component {
        id: menuComponent
        Menu {
            id: menu
            objectName: "moreMenu"
            y: root.height
            // As wide as its longest entry, which the default width cuts in German.
            width: Math.max(implicitWidth, exportItem.implicitWidth, editItem.implicitWidth)
            // It opens with its first entry highlighted, which Enter runs at once.
            onOpened: currentIndex = 0

            IconMenuItem {
                id: exportItem
                objectName: "exportItem"
                iconName: "mail"
                text: S.export_wordbook
                onTriggered: root.viewModel.exportWordbook()
                Accessible.onPressAction: triggered()
            }
            IconMenuItem {
                id: editItem
                objectName: "editItem"
                iconName: "list"
                text: S.edit
                // Built each time the menu opens: only in normal mode with words.
                visible: root.viewModel.canEdit
                height: visible ? implicitHeight : 0
                onTriggered: root.viewModel.edit()
                Accessible.onPressAction: triggered()
            }
        }
    }
}
