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
    valueRole: "value"
    implicitWidth: 150
    model: [
        { text: S.sort_by_addtime, value: ListPageSortState.byDate, icon: "clock" },
        { text: S.sort_by_alphabet, value: ListPageSortState.byAlphabet, icon: "sortAlpha" }
    ]
    currentIndex: root.viewModel.sortState === ListPageSortState.byAlphabet ? 1 : 0
    onActivated: index => root.viewModel.setSortState(index === 1 ? ListPageSortState.byAlphabet : ListPageSortState.byDate)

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
            root.viewModel.setSortState(modelData.value)
            root.popup.close()
        }
    }
}
