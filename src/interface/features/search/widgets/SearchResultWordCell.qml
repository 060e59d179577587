import QtQuick
import OrvaneDict

// The row of one dictionary entry; its rules live in SearchResultWordCellModel. A list makes
// twenty of these at every keystroke, so its texts and boxes are one painted item, the rest plain
// items placed by hand, and a part the row does not show costs at most an empty item.
Item {
    id: root

    // The entry as the models and routes carry it.
    property var word
    // The user's lookup record when the row is history, else null; its contents are not shown.
    property var lookupRecord: null
    property bool showsChevron: false
    property bool opensWordPage: true
    property bool selectable: false
    property bool selected: false
    // Gives the keyboard to the row the way its list does (a function), or null.
    property var focusRow: null
    // The keyboard's ring: the row has the focus, or it is the current row of a focused list.
    property bool showsFocus: root.activeFocus
                              || (root.ListView.isCurrentItem && root.ListView.view !== null
                                  && root.ListView.view.activeFocus)

    // Every tap, before any navigation.
    signal tap()

    readonly property alias cellModel: cellModel
    readonly property bool isHistory: root.lookupRecord !== null && root.lookupRecord !== undefined

    implicitHeight: rowText.implicitHeight
    implicitWidth: rowText.implicitWidth

    Accessible.role: Accessible.ListItem
    Accessible.name: cellModel.accessibleText
    // The list's current row takes its focus.
    Accessible.focusable: true
    Accessible.selectable: root.selectable
    Accessible.selected: root.selected
    Accessible.onPressAction: cellModel.tap()

    Keys.onReturnPressed: cellModel.tap()
    Keys.onEnterPressed: cellModel.tap()
    Keys.onSpacePressed: cellModel.tap()

    MouseArea {
        id: rowArea
        anchors.fill: parent
        onClicked: cellModel.tap()
    }

    // Everything but the chips and the ring, as one painted item.
    ResultRowText {
        id: rowText
        objectName: "rowText"
        anchors.fill: parent
        model: cellModel
        extraHeight: chips.count > 0 ? chipFlow.height : 0
        historyMark: root.isHistory
        selectionMark: root.selectable
        selected: root.selected
        chevron: root.showsChevron
        pressed: rowArea.pressed
    }

    Flow {
        id: chipFlow
        objectName: "formChips"
        visible: chips.count > 0
        x: rowText.contentX
        y: rowText.extraY
        width: rowText.contentWidth
        spacing: 6

        Repeater {
            id: chips
            // A count, not the titles: a reused row with as many chips keeps its buttons.
            model: cellModel.chipTitles.length
            delegate: ChipButton {
                required property int index
                title: cellModel.chipTitles[index] ?? ""
                onTap: cellModel.tapChip(index)
                // Shift+Tab from the first chip goes back to the row, which is drawn before it.
                Keys.onBacktabPressed: event => {
                    event.accepted = index === 0 && typeof root.focusRow === "function"
                    if (event.accepted)
                        root.focusRow()
                }
            }
        }
    }

    // Beside the row, not over its text's first letters: a list that clips leaves room for it
    // there. Above and below it keeps inside the row, which may be the list's first or last.
    FocusFrame {
        objectName: "focusRing"
        active: root.showsFocus
        verticalOffset: 0
        radius: 4
    }

    // Last, so that its bindings are enabled first (QML enables a new object's bindings in reverse)
    // and every part of the row reads the entry's values at its first evaluation.
    SearchResultWordCellModel {
        id: cellModel
        word: root.word
        opensWordPage: root.opensWordPage
        onTapped: root.tap()
    }
}
