import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import OrvaneDict

// The long-press menu of a wordbook row: remove and rename.
Pane {
    id: root
    property var viewModel
    property string wordbookId
    property int popupId

    objectName: "wordbookRowMenu"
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
                root.viewModel.removeFromMenu(root.wordbookId)
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: ThemeUtils.isDark ? ThemeUtils.greyColor(200) : ThemeUtils.greyColor(200) }
        WordbookMenuCell {
            Layout.fillWidth: true
            icon: "rename"
            title: S.rename
            onTap: root.viewModel.renameFromMenu(root.wordbookId)
        }
    }
}
