import QtQuick
import OrvaneDict

// A read-only text the user can select with the pointer and copy with the keyboard or its menu.
TextEdit {
    id: root

    // Made when first opened: a page of labels makes no menus it may never show.
    readonly property alias editMenu: menuHolder.menu

    function openEditMenu() {
        if (!menuHolder.menu)
            menuHolder.menu = menuComponent.createObject(root, {field: root})
        menuHolder.menu.popup()
    }

    readOnly: true
    selectByMouse: true
    color: ThemeUtils.colorC4
    selectionColor: ThemeUtils.theme.textSelection
    selectedTextColor: ThemeUtils.colorC4

    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.openEditMenu()
    }
    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen
        onLongPressed: root.openEditMenu()
    }

    QtObject {
        id: menuHolder
        property FieldEditMenu menu: null
    }
    Component {
        id: menuComponent
        FieldEditMenu {}
    }
}
