import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import OrvaneDict

// The long-press menu of a word on the wordbook page.
Pane {
    id: root
    property var viewModel
    property string wordId
    property int popupId

    objectName: "wordMenu"
    padding: 0
    Material.elevation: 5
    Material.background: ThemeUtils.dialogColor
    Accessible.role: Accessible.PopupMenu

    ColumnLayout {
        spacing: 0
        WordbookMenuCell {
            Layout.fillWidth: true
            icon: "delete"
            title: S.remove
            onTap: {
                ToastLayer.closePopup(root.popupId)
                root.viewModel.removeWordFromMenu(root.wordId)
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: ThemeUtils.greyColor(200) }
        WordbookMenuCell {
            Layout.fillWidth: true
            icon: "list"
            title: S.multiselect
            onTap: {
                ToastLayer.closePopup(root.popupId)
                root.viewModel.multiSelectFromMenu()
            }
        }
    }
}
