import QtQuick
import OrvaneDict

// One level of the grouped forms: a forms table, full-width bands stacked one under another, or
// tiles flowing side by side. Nothing is made for the kinds the level is not: the groups come
// from blockComponent (the page's WordFormGroupBlock), so the levels nest without loaders.
Item {
    id: root

    property WordFormNodeListModel nodes
    property real availableWidth: 300
    property real formWidth: 100
    // Tables sit on a tile; one placed straight on the page gets a tile of its own to stay readable.
    property bool onTile: false
    property Component blockComponent

    readonly property bool holdsForms: !root.nodes || root.nodes.holdsForms

    implicitWidth: root.holdsForms ? table.implicitWidth + (tile.visible ? 16 : 0) : groups.implicitWidth
    implicitHeight: root.holdsForms ? table.implicitHeight + (tile.visible ? 16 : 0) : groups.implicitHeight

    HalfRoundedBox {
        id: tile
        visible: root.holdsForms && !root.onTile
        anchors.fill: parent
        tint: ThemeUtils.withAlpha(ThemeUtils.colorC4, 153)
    }

    WordFormsTable {
        id: table
        visible: root.holdsForms
        x: tile.visible ? 8 : 0
        y: tile.visible ? 8 : 0
        nodes: root.holdsForms ? root.nodes : null
        formWidth: root.formWidth
    }

    Flow {
        id: groups
        // Read by the blocks made here.
        readonly property bool bands: root.nodes ? root.nodes.fillsRow : false
        readonly property real blockWidth: root.availableWidth
        visible: !root.holdsForms
        width: root.availableWidth
        spacing: 8

        Repeater {
            model: root.holdsForms ? null : root.nodes
            delegate: root.blockComponent
        }
    }
}
