import QtQuick
import OrvaneDict

// A read-only text the user can select with the pointer and copy with the keyboard or its menu.
TextEdit {
    id: root

    readonly property alias editMenu: editMenu

    readOnly: true
    selectByMouse: true
    color: ThemeUtils.colorC4
    selectionColor: ThemeUtils.theme.textSelection
    selectedTextColor: ThemeUtils.colorC4

    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: editMenu.popup()
    }
    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen
        onLongPressed: editMenu.popup()
    }

    FieldEditMenu {
        id: editMenu
        field: root
    }
}
