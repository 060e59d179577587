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
    // As wide as the current order's text, and elided when the title needs the room.
    implicitContentWidthPolicy: ComboBox.ContentItemImplicitWidth
    // In the order of the view model's sortIndex.
    model: [
        { text: S.sort_by_addtime, icon: "clock" },
        { text: S.sort_by_alphabet, icon: "sortAlpha" }
    ]
    currentIndex: root.viewModel.sortIndex
    onActivated: index => root.viewModel.chooseSort(index)
    // The arrow close to the text: the title bar of a narrow window has little room.
    spacing: 4
    // Squeezed, the order takes two lines before its longest word would have to be cut.
    readonly property real narrowestWidth: Math.min(implicitWidth,
        Math.ceil(sortIcon.width + 6 + Math.max(...root.displayText.split(" ").map(w => labelMetrics.advanceWidth(w))) + 4)
        + leftPadding + rightPadding)
    FontMetrics {
        id: labelMetrics
        font: root.font
    }

    Accessible.name: displayText
    // Enter opens the list as Space does, on release as the style closes it on release; in the
    // open list the style takes Enter itself.
    property bool opensOnRelease: false
    Keys.onReturnPressed: event => root.pressFromKey(event)
    Keys.onEnterPressed: event => root.pressFromKey(event)
    Keys.onReleased: event => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && root.opensOnRelease) {
            event.accepted = true
            root.opensOnRelease = false
            popup.open()
        }
    }
    function pressFromKey(event) {
        event.accepted = !popup.visible
        root.opensOnRelease = event.accepted
    }

    // The icon, then the order's text, in two lines where the title bar is narrow. In whole
    // pixels: a layout places the button on whole pixels and would cut a fraction off the text.
    contentItem: Item {
        implicitWidth: Math.ceil(sortIcon.width + 6 + sortText.implicitWidth + 4)
        implicitHeight: sortText.implicitHeight
        WordbookIcon {
            id: sortIcon
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            name: root.currentIndex === 1 ? "sortAlpha" : "clock"
            size: 16
        }
        Text {
            id: sortText
            objectName: "sortText"
            x: sortIcon.x + sortIcon.width + 6
            width: parent.width - x
            height: parent.height
            text: root.displayText
            font: root.font
            color: ThemeUtils.colorC4
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }

    // Around the drawn box, which the style insets from the button's: the button fills the title
    // bar to the window's top. Not while the open list covers it: it would frame the first entry.
    FocusFrame {
        target: root.background
        active: root.activeFocus && !root.popup.visible
    }

    delegate: ItemDelegate {
        required property var modelData
        required property int index
        width: root.popup.width
        text: modelData.text
        // The list opens on the current order, and the arrow keys move from there.
        highlighted: root.highlightedIndex === index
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
