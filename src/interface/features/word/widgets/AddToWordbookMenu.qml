import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import OrvaneDict

// The word page's menu of wordbooks: each row adds the word or removes it, with its progress.
Pane {
    id: root
    property var viewModel
    property int popupId

    objectName: "addToWordbookMenu"
    padding: 0
    width: 220
    height: Math.min(content.implicitHeight, (Window.height > 0 ? Window.height : 600) * 0.8)
    Material.elevation: 5
    Material.background: ThemeUtils.dialogColor
    Accessible.role: Accessible.PopupMenu
    Accessible.name: S.select_wordbook

    // The keyboard moves into the menu (Up and Down go between its rows); the overlay gives it
    // back when the menu closes.
    Component.onCompleted: Qt.callLater(root.takeFocus)
    function takeFocus() {
        if (menuRows.count > 0)
            menuRows.itemAt(0).row.forceActiveFocus(Qt.TabFocusReason)
    }

    Flickable {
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
                color: ThemeUtils.faintTextColor
                font.pixelSize: 12
                font.weight: 300
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: ThemeUtils.greyColor(150) }
            Repeater {
                id: menuRows
                model: root.viewModel.menuRows
                delegate: ColumnLayout {
                    id: entry
                    required property int index
                    required property string name
                    required property bool mostRecent
                    required property string mark
                    readonly property Item row: rowItem
                    Layout.fillWidth: true
                    spacing: 0
                    Item {
                        id: rowItem
                        objectName: "menuWordbookRow"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 180
                        implicitHeight: Math.max(40, names.implicitHeight + 8)
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: entry.name + (entry.mostRecent ? " " + S.used_most_recently : "")
                        Accessible.checkable: true
                        Accessible.checked: entry.mark === "check"
                        Accessible.description: entry.mark === "loading" ? S.loading : ""
                        Accessible.onPressAction: root.viewModel.tapMenuRow(entry.index)
                        Accessible.onToggleAction: root.viewModel.tapMenuRow(entry.index)
                        Accessible.focusable: true
                        activeFocusOnTab: true
                        Keys.onReturnPressed: root.viewModel.tapMenuRow(entry.index)
                        Keys.onEnterPressed: root.viewModel.tapMenuRow(entry.index)
                        Keys.onSpacePressed: event => { if (!event.isAutoRepeat) root.viewModel.tapMenuRow(entry.index) }
                        Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                        Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                        FocusFrame {
                            offset: 0
                            radius: 2
                        }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            spacing: 8
                            WordbookIcon { name: "book"; color: ThemeUtils.colorC2; size: 18 }
                            ColumnLayout {
                                id: names
                                Layout.fillWidth: true
                                spacing: 0
                                Text {
                                    Layout.fillWidth: true
                                    text: entry.name
                                    elide: Text.ElideRight
                                    color: ThemeUtils.colorC4
                                    font.pixelSize: 16
                                    font.weight: 500
                                    Accessible.ignored: true
                                }
                                Text {
                                    Layout.fillWidth: true
                                    visible: entry.mostRecent
                                    text: S.used_most_recently
                                    color: ThemeUtils.faintTextColor
                                    font.pixelSize: 10
                                    font.weight: 300
                                    Accessible.ignored: true
                                }
                            }
                            Item {
                                implicitWidth: 20
                                implicitHeight: 20
                                Spinner {
                                    anchors.centerIn: parent
                                    width: 16
                                    height: 16
                                    strokeWidth: 1.5
                                    visible: entry.mark === "loading"
                                    color: ThemeUtils.colorC3
                                }
                                WordbookIcon {
                                    objectName: "menuRowMark"
                                    anchors.centerIn: parent
                                    visible: entry.mark !== "loading"
                                    name: entry.mark === "check" ? "check" : "plus"
                                    color: ThemeUtils.colorC3
                                    size: 20
                                }
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.viewModel.tapMenuRow(entry.index) }
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: ThemeUtils.greyColor(80) }
                }
            }
            WordbookMenuCell {
                objectName: "menuCreateRow"
                Layout.fillWidth: true
                icon: "plus"
                title: S.create_wordbook
                opacity: 0.4
                onTap: root.viewModel.createWordbook()
            }
        }
    }
}
