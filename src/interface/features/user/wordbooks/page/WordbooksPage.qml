import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// The user's wordbooks: one row each, and a row to create one.
Page {
    id: page
    objectName: "WordbooksPage"

    property alias viewModel: vm

    WordbooksPageViewModel {
        id: vm
        appWordbookCubit: App.wordbookCubit
        wordbooksCubit: App.wordbooksCubit
    }

    Component {
        id: rowMenu
        WordbookRowMenu { viewModel: vm }
    }
    Connections {
        target: vm
        function onMenuRequested(wordbookId, anchor) {
            ToastLayer.open(rowMenu, { wordbookId: wordbookId }, ToastLayer.attachedCard(anchor))
        }
        // After the dialog has given the keyboard back.
        function onRowFocusRequested(row) { Qt.callLater(list.focusRow, row) }
    }
    TextDialogOpener { viewModel: vm }

    background: Rectangle { color: ThemeUtils.greyColor(0) }

    header: ToolBar {
        background: Rectangle { color: ThemeUtils.greyColor(0) }
        RowLayout {
            anchors.fill: parent
            BackButton {
                id: backButton
                // The list view makes its footer before the rows, so the reading order is set
                // here: back, the rows (one stop), the create row.
                KeyNavigation.tab: list.count > 0 ? list.currentItem : list.footerItem
                KeyNavigation.backtab: list.footerItem
            }
            Label {
                Layout.fillWidth: true
                text: S.my_wordbook
                color: ThemeUtils.colorC4
                font.pixelSize: 18
                font.weight: 500
                font.family: "Libre"
                elide: Text.ElideRight
            }
        }
    }

    BusyIndicator {
        objectName: "wordbooksSpinner"
        anchors.centerIn: parent
        width: 32
        height: 32
        visible: vm.showsSpinner
        running: visible
        Accessible.name: S.loading
    }

    ListView {
        id: list
        objectName: "wordbookList"
        anchors.fill: parent
        visible: !vm.showsSpinner
        clip: true
        model: vm.rows
        ReadingOrder { target: list.contentItem }

        // One Tab stop for the rows: the current row takes it, the arrow keys move between rows
        // and on to the create row.
        keyNavigationEnabled: true

        function focusRow(row) {
            if (row < 0 || row >= list.count)
                return
            list.currentIndex = row
            list.positionViewAtIndex(row, ListView.Contain)
            list.currentItem.forceActiveFocus(Qt.OtherFocusReason)
        }
        delegate: FocusScope {
            id: row
            required property int index
            required property string name
            required property int wordCount
            required property bool mostRecent
            width: ListView.view.width
            implicitHeight: cell.implicitHeight + 1

            WordbookCellWidget {
                id: cell
                objectName: "wordbookCell"
                width: parent.width
                focus: true
                activeFocusOnTab: row.ListView.isCurrentItem || activeFocus
                KeyNavigation.tab: list.footerItem
                KeyNavigation.backtab: backButton
                name: row.name
                wordCount: row.wordCount
                mostRecent: row.mostRecent
                onTap: vm.openWordbook(row.index)
                onLongPress: {
                    const p = cell.mapToItem(null, 0, 0)
                    vm.showMenu(row.index, Qt.rect(p.x + 16, p.y + cell.height / 2, cell.width - 32, cell.height / 2))
                }
                Keys.onDownPressed: event => {
                    if (row.index === list.count - 1)
                        list.footerItem.forceActiveFocus(Qt.TabFocusReason)
                    else
                        event.accepted = false
                }
            }
            Rectangle { anchors.top: cell.bottom; width: parent.width; height: 1; color: ThemeUtils.greyColor(100) }
        }

        footer: FocusRow {
            objectName: "createWordbookRow"
            width: ListView.view.width
            height: 56

            Accessible.role: Accessible.Button
            Accessible.name: S.create_wordbook
            Accessible.onPressAction: vm.createWordbook()
            onActivated: vm.createWordbook()
            onActiveFocusChanged: if (activeFocus) list.positionViewAtEnd()
            KeyNavigation.tab: backButton
            KeyNavigation.backtab: list.count > 0 ? list.currentItem : backButton
            Keys.onUpPressed: event => {
                event.accepted = list.count > 0
                if (event.accepted) {
                    list.currentIndex = list.count - 1
                    list.currentItem.forceActiveFocus(Qt.TabFocusReason)
                }
            }

            Row {
                anchors.centerIn: parent
                spacing: 6
                opacity: 0.6
                WordbookIcon { name: "plus"; size: 18; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: S.create_wordbook
                    color: ThemeUtils.colorC4
                    font.pixelSize: 16
                    font.weight: 500
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.ignored: true
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: vm.createWordbook()
            }
        }
    }
}
