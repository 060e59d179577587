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
        icon.width: 0
        Accessible.role: Accessible.MenuItem
        Accessible.name: modelData.text
        Accessible.onPressAction: {
            root.viewModel.chooseSort(index)
            root.popup.close()
        }
    }
}
