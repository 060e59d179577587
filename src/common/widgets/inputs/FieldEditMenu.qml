import QtQuick
import QtQuick.Controls
import OrvaneDict

// The selection menu of an input field: the entries its controller offers.
Menu {
    id: menu
    objectName: "fieldEditMenu"

    required property TextField field

    Instantiator {
        model: menu.field.controller.menuActions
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
