import QtQuick
import OrvaneDict

// One group of forms under the heading of its category: a full-width band with a large heading
// and a rule under it, or a compact tinted tile.
Item {
    id: root

    required property string title
    required property WordFormNodeListModel items
    property bool band: false
    property real availableWidth: 300
    property real formWidth: 100
    // What the groups one level down are made of: the page's WordFormGroupBlock.
    property Component blockComponent
    // Where the tile is drawn: a layer behind all groups (at layerOrigin there, stacked by depth),
    // so that the texts of one look go to the screen together instead of being split at each
    // tile; without one, under the group itself.
    property Item tileLayer: null
    property point layerOrigin: Qt.point(0, 0)
    property int depth: 0

    readonly property real padding: band ? 0 : 8

    implicitWidth: band ? availableWidth
                        : Math.min(availableWidth, Math.max(heading.implicitWidth, content.implicitWidth) + 2 * padding)
    implicitHeight: heading.implicitHeight + 4 + content.implicitHeight + 2 * padding + (band ? 9 : 0)
    width: implicitWidth
    height: implicitHeight

    HalfRoundedTile {
        objectName: "groupTile"
        parent: root.tileLayer ? root.tileLayer : root
        x: root.tileLayer ? root.layerOrigin.x : 0
        y: root.tileLayer ? root.layerOrigin.y : 0
        z: root.depth
        width: root.width
        height: root.height
        // On the layer it does not follow the group's visibility by itself.
        visible: !root.band && root.visible
        tint: ThemeUtils.withAlpha(ThemeUtils.colorC4, 153)
    }

    Text {
        id: heading
        objectName: "groupHeading"
        x: root.padding
        y: root.padding
        text: root.title
        color: root.band ? ThemeUtils.colorC4 : ThemeUtils.colorC0Light
        font.pixelSize: root.band ? 18 : 14
        font.weight: 500
        lineHeight: root.band ? 1.3 : 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    WordFormColumns {
        id: content
        x: root.padding
        y: heading.y + heading.implicitHeight + 4
        nodes: root.items
        availableWidth: root.availableWidth - 2 * root.padding
        formWidth: root.formWidth
        onTile: !root.band
        blockComponent: root.blockComponent
        tileLayer: root.tileLayer
        layerOrigin: Qt.point(root.layerOrigin.x + x, root.layerOrigin.y + y)
        depth: root.depth + 1
    }

    Rectangle {
        objectName: "bandRule"
        visible: root.band
        y: parent.height - 1
        width: visible ? parent.width : 0
        height: 1
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 60)
    }
}
