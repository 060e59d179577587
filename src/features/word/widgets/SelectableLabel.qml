import QtQuick
import OrvaneDict

// A read-only text the user can select with the pointer and copy with the keyboard.
TextEdit {
    id: root

    readOnly: true
    selectByMouse: true
    color: ThemeUtils.colorC4
    selectionColor: ThemeUtils.withAlpha(ThemeUtils.colorC2, 90)
    selectedTextColor: ThemeUtils.colorC4

    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
}
