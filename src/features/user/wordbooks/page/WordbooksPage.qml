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

    background: Rectangle { color: ThemeUtils.greyColor(0) }

    header: ToolBar {
        background: Rectangle { color: ThemeUtils.greyColor(0) }
        RowLayout {
            anchors.fill: parent
            ToolButton {
                text: "\u2039"
                font.pixelSize: 28
                onClicked: Navigator.goBack()
                Accessible.name: S.back
                Accessible.onPressAction: Navigator.goBack()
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

        delegate: Column {
            id: row
            required property int index
            required property string name
            required property int wordCount
            required property bool mostRecent
            width: ListView.view.width

            WordbookCellWidget {
                id: cell
                objectName: "wordbookCell"
                width: parent.width
                name: row.name
                wordCount: row.wordCount
                mostRecent: row.mostRecent
                onTap: vm.openWordbook(row.index)
                onLongPress: {
                    const p = cell.mapToItem(null, 0, 0)
                    vm.showMenu(row.index, Qt.rect(p.x + 16, p.y + cell.height / 2, cell.width - 32, cell.height / 2))
                }
            }
            Rectangle { width: parent.width; height: 1; color: ThemeUtils.greyColor(100) }
        }

        footer: Item {
            objectName: "createWordbookRow"
            width: ListView.view.width
            height: 56

            Accessible.role: Accessible.Button
            Accessible.name: S.create_wordbook
            Accessible.onPressAction: vm.createWordbook()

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
