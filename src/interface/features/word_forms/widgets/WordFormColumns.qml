import QtQuick
import OrvaneDict

// One level of the grouped forms: a forms table, full-width bands stacked one under another, or
// tiles flowing side by side. Only the kind the level is gets made, and made again when the
// grouping turns it into another; the groups come from blockComponent (the page's
// WordFormGroupBlock) or, for a level of bands, bandComponent (its WordFormBand), so the levels nest.
Item {
    id: root

    property WordFormNodeListModel nodes
    property real availableWidth: 300
    property real formWidth: 100
    // Tables sit on a tile; one placed straight on the page gets a tile of its own to stay readable.
    property bool onTile: false
    property Component blockComponent
    property Component bandComponent
    // Handed on to the groups (see WordFormGroup).
    property Item tileLayer: null
    property point layerOrigin: Qt.point(0, 0)
    property int depth: 0

    readonly property bool holdsForms: !root.nodes || root.nodes.holdsForms

    // A flow is as wide as the level; what it holds is narrower.
    implicitWidth: body.item ? body.item.implicitWidth : 0
    implicitHeight: body.item ? body.item.implicitHeight : 0

    Loader {
        id: body
        sourceComponent: !root.nodes ? null : !root.holdsForms ? groups : root.onTile ? table : tiledTable
    }

    Component {
        id: table
        WordFormsTable {
            nodes: root.nodes
            formWidth: root.formWidth
        }
    }

    Component {
        id: tiledTable
        HalfRoundedTile {
            tint: ThemeUtils.withAlpha(ThemeUtils.colorC4, 153)
            implicitWidth: tableOnTile.implicitWidth + 16
            implicitHeight: tableOnTile.implicitHeight + 16
            WordFormsTable {
                id: tableOnTile
                x: 8
                y: 8
                nodes: root.nodes
                formWidth: root.formWidth
            }
        }
    }

    Component {
        id: groups
        Flow {
            // Read by the blocks made here.
            readonly property bool bands: root.nodes ? root.nodes.fillsRow : false
            readonly property real blockWidth: root.availableWidth
            readonly property Item tileLayer: root.tileLayer
            readonly property point layerOrigin: root.layerOrigin
            readonly property int depth: root.depth
            width: root.availableWidth
            spacing: 8

            Repeater {
                model: root.nodes
                delegate: parent.bands ? root.bandComponent : root.blockComponent
            }
        }
    }
}
