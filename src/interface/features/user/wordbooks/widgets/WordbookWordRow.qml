import QtQuick
import OrvaneDict

// One word of the wordbook page: the search result row, with the wordbook page's long-press menu.
// Enter and Space run it as a tap does: open the word, or in editing mode select it.
FocusRow {
    id: root

    property var word
    property string headword
    property bool editing: false
    property bool selected: false
    signal tap()
    signal longPress()

    implicitHeight: cell.implicitHeight
    onActivated: cell.cellModel.tap()

    // The row that takes the focus is the one a screen reader names; the result row inside
    // steps aside for it.
    Accessible.role: Accessible.ListItem
    Accessible.name: cell.cellModel.accessibleText
    // The list's current row takes its focus.
    Accessible.focusable: true
    Accessible.selectable: root.editing
    Accessible.selected: root.selected
    Accessible.onPressAction: cell.cellModel.tap()
    onMenuRequested: if (!root.editing) root.longPress()

    SearchResultWordCell {
        id: cell
        x: 16
        width: parent.width - 32
        word: root.word
        lookupRecord: null
        showsChevron: !root.editing
        opensWordPage: !root.editing
        selectable: root.editing
        selected: root.selected
        // The row draws the ring; the cell inside never takes the focus.
        showsFocus: false
        onTap: root.tap()
        Accessible.ignored: true
    }

    // Taps reach the row below; a long press stays here.
    MouseArea {
        anchors.fill: parent
        propagateComposedEvents: true
        onClicked: mouse => mouse.accepted = false
        onPressAndHold: root.longPress()
    }

    Item {
        width: 1
        height: 1
        visible: !root.editing
        Accessible.role: Accessible.Button
        Accessible.name: S.more
        Accessible.onPressAction: root.longPress()
    }
}
