import QtQuick
import QtQuick.Controls
import OrvaneDict

// The filter sheet: one panel per filter section, rows sharing the height by their weights; each
// panel offers chips for the categories that have forms.
Drawer {
    id: root

    property WordFormsViewModel viewModel
    property WordFormSheetRowModel rows

    // The width of the page column it belongs to: in a wide window the sheet stays under it,
    // centred as the column is.
    property real columnWidth: parent ? parent.width : 0

    edge: Qt.BottomEdge
    height: 470
    width: parent ? Math.min(parent.width, root.columnWidth) : 0
    x: parent ? (parent.width - width) / 2 : 0
    // Opened by its buttons only; dragged down, tapped outside or Back closes it.
    dragMargin: 0
    modal: true
    // With the focus, Back and Esc close the sheet before they reach the window's back shortcut.
    focus: true
    // Each side by itself: the style sets the side paddings of a drawer, which win over padding.
    topPadding: 10
    bottomPadding: 10
    leftPadding: 10
    rightPadding: 10

    // Sheets sit on the theme's canvas; the page below is darkened in both modes (the style's
    // dark-mode dim lightened it).
    readonly property color sheetColor: ThemeProvider.getTheme(ThemeUtils.isDark).canvas
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }

    background: Item {
        objectName: "sheetPanel"
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: root.sheetColor
        }
        // Square bottom corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.height / 2
            color: root.sheetColor
        }
    }

    // Built when the sheet first opens; a page whose sheet stays shut never makes its panels.
    contentItem: Loader {
        active: root.visible || item !== null
        sourceComponent: sheetContent
    }

    Component {
        id: sheetContent

    Column {
        id: column
        spacing: 8
        Accessible.role: Accessible.Dialog
        Accessible.name: S.more_verb_conjugation

        Repeater {
            model: root.rows
            Row {
                id: sheetRow
                required property int weight
                required property var panels
                width: column.width
                height: root.rows ? (column.height - (root.rows.count - 1) * column.spacing) * weight / root.rows.totalWeight : 0
                spacing: 8

                Repeater {
                    model: sheetRow.panels
                    HalfRoundedBox {
                        id: panel
                        objectName: "filterPanel"
                        required property WordFormFilterPanel modelData
                        width: (sheetRow.width - (sheetRow.panels.length - 1) * sheetRow.spacing) / sheetRow.panels.length
                        height: sheetRow.height
                        tint: (ThemeUtils.isDark, ThemeUtils.greyColor(20))
                        clip: true

                        // Drawn large behind the chips, scaled to the panel's height.
                        Text {
                            objectName: "panelTitle"
                            text: panel.modelData.title
                            font.pixelSize: 30
                            font.weight: 900
                            font.italic: true
                            color: (ThemeUtils.isDark, ThemeUtils.greyColor(80))
                            transformOrigin: Item.TopLeft
                            scale: implicitHeight > 0 ? panel.height / implicitHeight : 1
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }

                        WrapRow {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: 6
                            maxWidth: panel.width - 12
                            alignEnd: true
                            upward: true

                            Repeater {
                                model: panel.modelData.chips
                                WordFormFilterChip {
                                    objectName: "sheetChip"
                                    required category
                                    required selected
                                    required property string sectionKey
                                    required property string value
                                    onTap: wanted => root.viewModel.changeSelectedFilter(wanted, sectionKey, value)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    }
}
