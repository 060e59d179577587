import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import OrvaneDict

// Where the selected words go: every other wordbook, and a row to create one.
Pane {
    id: root
    property var viewModel
    property int popupId

    objectName: "wordbookPicker"
    padding: 0
    width: 220
    height: Math.min(content.implicitHeight, (Window.height > 0 ? Window.height : 600) * 0.8)
    Material.elevation: 5
    Material.background: ThemeUtils.dialogColor
    Accessible.role: Accessible.PopupMenu
    Accessible.name: S.select_wordbook

    // Keeps the row that the keyboard reached in view.
    function reveal(item) {
        const y = item.mapToItem(flick.contentItem, 0, 0).y
        if (y < flick.contentY)
            flick.contentY = y
        else if (y + item.height > flick.contentY + flick.height)
            flick.contentY = y + item.height - flick.height
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: content.implicitHeight
        clip: true
        ColumnLayout {
            id: content
            width: parent.width
            spacing: 0
            Text {
                Layout.margins: 8
                text: S.select_wordbook
                // Light, yet readable on the card in both modes.
                color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 191)
                font.pixelSize: 12
                font.weight: 300
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: ThemeUtils.greyColor(150) }
            Repeater {
                model: root.viewModel.pickerRows
                delegate: ColumnLayout {
                    required property int index
                    required property string name
                    Layout.fillWidth: true
                    spacing: 0
                    WordbookMenuCell {
                        objectName: "pickerRow"
                        Layout.fillWidth: true
                        icon: "book"
                        title: parent.name
                        onTap: {
                            ToastLayer.closePopup(root.popupId)
                            root.viewModel.pickWordbook(parent.index)
                        }
                        onActiveFocusChanged: if (activeFocus) root.reveal(this)
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: ThemeUtils.greyColor(80) }
                }
            }
            WordbookMenuCell {
                objectName: "pickerCreateRow"
                Layout.fillWidth: true
                icon: "plus"
                title: S.create_wordbook
                // Faint, yet at the contrast of readable text.
                contentOpacity: 0.75
                onTap: root.viewModel.createWordbookFromPicker()
                onActiveFocusChanged: if (activeFocus) root.reveal(this)
            }
        }
    }
}
