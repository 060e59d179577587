import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// The words of one wordbook, sorted, with an editing mode for moving and removing several.
Page {
    id: page
    objectName: "WordbookPage"

    property var wordbook
    property alias viewModel: vm
    // Where the keyboard goes when the control it was on has gone: the current word, else ⋮.
    readonly property Item defaultFocusItem: list.count > 0 ? list : moreButton

    WordbookPageViewModel {
        id: vm
        wordbook: page.wordbook
        wordbooksCubit: App.wordbooksCubit
    }

    Component {
        id: wordMenu
        WordMenu { viewModel: vm }
    }
    Component {
        id: picker
        WordbookPicker { viewModel: vm }
    }
    Connections {
        target: vm
        // The menus this page opened, closed with the wordbook when it leaves the list.
        property var opened: []
        function onWordMenuRequested(wordId, anchor) {
            opened.push(ToastLayer.open(wordMenu, { wordId: wordId }, ToastLayer.attachedCard(anchor)))
        }
        function onPickerRequested(anchor) {
            opened.push(ToastLayer.open(picker, {}, ToastLayer.attachedCard(anchor)))
        }
        function onDialogsClosed() {
            for (const id of opened)
                ToastLayer.closePopup(id)
            opened = []
        }
    }
    TextDialogOpener { viewModel: vm }

    background: Rectangle { color: ThemeUtils.greyColor(0) }

    header: ToolBar {
        background: Rectangle { color: ThemeUtils.greyColor(0) }
        RowLayout {
            anchors.fill: parent
            BackButton {}
            Label {
                objectName: "wordbookTitle"
                Layout.fillWidth: true
                // A long name takes two lines; the drop-down beside it keeps its text whole.
                Layout.minimumWidth: Math.min(implicitWidth, parent.width * 0.3)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                text: vm.title
                color: ThemeUtils.colorC4
                font.pixelSize: 18
                font.weight: 500
                font.family: "Libre"
                elide: Text.ElideRight
            }
            SortDropDownMenuButton {
                viewModel: vm
                // Shrinks (its text takes two lines) where a long title needs the room.
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                Layout.minimumWidth: narrowestWidth
            }
            MoreDropdownMenuButton {
                id: moreButton
                viewModel: vm
            }
        }
    }

    // The spinner and the empty wordbook's search button are made only while shown: a wordbook
    // whose words are all at hand opens with neither.
    Loader {
        anchors.centerIn: parent
        active: vm.showsSpinner
        sourceComponent: BusyIndicator {
            objectName: "wordbookSpinner"
            running: true
            Accessible.name: S.loading
        }
    }

    Loader {
        anchors.centerIn: parent
        active: vm.showsSearchButton
        sourceComponent: Button {
            objectName: "searchWordsButton"
            flat: true
            text: S.search_word
            palette.buttonText: ThemeUtils.colorC2
            icon.width: 0
            contentItem: Row {
                spacing: 6
                WordbookIcon { name: "search"; size: 18; color: ThemeUtils.colorC2; anchors.verticalCenter: parent.verticalCenter }
                Text { text: S.search_word; color: ThemeUtils.colorC2; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter; Accessible.ignored: true }
            }
            onClicked: vm.searchWords()
            Keys.onReturnPressed: vm.searchWords()
            Keys.onEnterPressed: vm.searchWords()
            FocusFrame {}
            Accessible.name: S.search_word
            Accessible.onPressAction: vm.searchWords()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !vm.showsSpinner && !vm.showsSearchButton

        // Made the first time editing starts: most visits never edit.
        Loader {
            Layout.fillWidth: true
            visible: vm.editing
            active: vm.editing || item !== null
            sourceComponent: EditingControlBar { viewModel: vm }
        }

        ListView {
            id: list
            objectName: "wordList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: vm.words
            reuseItems: true
            ReadingOrder { target: list.contentItem }
            // Rows ahead of the view (the default 320 px) are made once the page has slid in: its
            // first frame makes only the rows it shows.
            cacheBuffer: page.StackView.status === StackView.Active ? 320 : 0
            // One Tab stop for the words: the current row takes it, the arrow keys move.
            keyNavigationEnabled: true

            delegate: WordbookWordRow {
                id: row
                objectName: "wordRow"
                width: ListView.view.width
                word: model.word
                headword: model.headword
                selected: model.selected
                editing: vm.editing
                activeFocusOnTab: ListView.isCurrentItem || activeFocus
                onTap: vm.tapWord(index)
                // A pooled row is only culled; hidden, it leaves the accessibility tree too.
                ListView.onPooled: visible = false
                ListView.onReused: visible = true
                onLongPress: {
                    const p = row.mapToItem(null, 0, 0)
                    vm.showWordMenu(index, Qt.rect(p.x + 24, p.y + row.height / 2, row.width - 48, row.height / 2))
                }
            }
        }
    }
}
