import QtQuick
import QtQuick.Controls
import OrvaneDict

// The selection menu of a text: the entries its controller offers, else those of an editable or a
// read-only text. The text item may be a field, a text area or a selectable label.
Menu {
    id: menu
    objectName: "fieldEditMenu"

    required property Item field
    readonly property var actions: menu.field.controller ? menu.field.controller.menuActions
                                                         : EditMenuTexts.actionsFor(!menu.field.readOnly)

    Instantiator {
        model: menu.actions
        delegate: MenuItem {
            required property string modelData
            objectName: "menu_" + modelData
            text: EditMenuTexts.label(modelData)
            onTriggered: {
                if (modelData === "copy")
                    menu.field.copy()
                else if (modelData === "cut")
                    menu.field.cut()
                else if (modelData === "paste")
                    menu.field.paste()
                else
                    menu.field.selectAll()
            }
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
