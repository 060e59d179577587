import QtQuick
import QtQuick.Controls
import OrvaneDict

// The sort order of the wordbook page: by time added or by headword.
ComboBox {
    id: root
    required property WordbookPageViewModel viewModel

    objectName: "sortDropDown"
    flat: true
    textRole: "text"
    implicitContentWidthPolicy: ComboBox.WidestText
    // In the order of the view model's sortIndex.
    model: [
        { text: S.sort_by_addtime, icon: "clock" },
        { text: S.sort_by_alphabet, icon: "sortAlpha" }
    ]
    currentIndex: root.viewModel.sortIndex
    onActivated: index => root.viewModel.chooseSort(index)

    Accessible.name: displayText

    delegate: ItemDelegate {
        required property var modelData
        required property int index
        width: root.popup.width
        text: modelData.text
        contentItem: Row {
            spacing: 10
            WordbookIcon { name: modelData.icon; size: 16; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: modelData.text
                color: ThemeUtils.colorC4
                font: root.font
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }
        Accessible.role: Accessible.MenuItem
        Accessible.name: modelData.text
        Accessible.onPressAction: {
            root.viewModel.chooseSort(index)
            root.popup.close()
        }
    }
}
