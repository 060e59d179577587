import QtQuick
import OrvaneDict

// One level of the grouped forms: a forms table, full-width bands stacked one under another, or
// tiles flowing side by side.
Item {
    id: root

    property WordFormNodeListModel nodes
    property real availableWidth: 300
    property real formWidth: 100
    // Tables sit on a tile; one placed straight on the page gets a tile of its own to stay readable.
    property bool onTile: false

    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        sourceComponent: !root.nodes ? null
                         : root.nodes.holdsForms ? (root.onTile ? table : tiledTable)
                         : root.nodes.fillsRow ? bands : tiles
    }

    Component {
        id: table
        WordFormsTable { nodes: root.nodes; formWidth: root.formWidth }
    }

    Component {
        id: tiledTable
        HalfRoundedBox {
            tint: ThemeUtils.withAlpha(ThemeUtils.colorC4, 153)
            implicitWidth: inner.implicitWidth + 16
            implicitHeight: inner.implicitHeight + 16
            WordFormsTable { id: inner; x: 8; y: 8; nodes: root.nodes; formWidth: root.formWidth }
        }
    }

    Component {
        id: bands
        Column {
            width: root.availableWidth
            spacing: 8
            Repeater {
                model: root.nodes
                WordFormGroupBlock {
                    availableWidth: root.availableWidth
                    formWidth: root.formWidth
                    band: true
                }
            }
        }
    }

    Component {
        id: tiles
        WrapRow {
            maxWidth: root.availableWidth
            spacing: 8
            lineSpacing: 8
            Repeater {
                model: root.nodes
                WordFormGroupBlock {
                    availableWidth: root.availableWidth
                    formWidth: root.formWidth
                    band: false
                }
            }
        }
    }
}
