import QtQuick
import OrvaneDict

// One group of forms as a compact tinted tile under the heading of its category.
Item {
    id: root

    required property string title
    required property WordFormNodeListModel items
    readonly property bool band: false
    property real availableWidth: 300
    property real formWidth: 100
    // What the groups one level down are made of (see WordFormColumns).
    property Component blockComponent
    property Component bandComponent
    // Where the tile is drawn: a layer behind all groups (at layerOrigin there, stacked by depth),
    // so that the texts of one look go to the screen together instead of being split at each
    // tile; without one, under the group itself.
    property Item tileLayer: null
    property point layerOrigin: Qt.point(0, 0)
    property int depth: 0

    implicitWidth: Math.min(availableWidth, Math.max(heading.implicitWidth, content.implicitWidth) + 16)
    implicitHeight: heading.implicitHeight + 4 + content.implicitHeight + 16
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
        visible: root.visible
        tint: ThemeUtils.withAlpha(ThemeUtils.colorC4, 153)
    }

    Text {
        id: heading
        objectName: "groupHeading"
        x: 8
        y: 8
        text: root.title
        color: ThemeUtils.colorC0Light
        font.pixelSize: 14
        font.weight: 500
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    WordFormColumns {
        id: content
        x: 8
        y: heading.implicitHeight + 12
        nodes: root.items
        availableWidth: root.availableWidth - 16
        formWidth: root.formWidth
        onTile: true
        blockComponent: root.blockComponent
        bandComponent: root.bandComponent
        tileLayer: root.tileLayer
        layerOrigin: Qt.point(root.layerOrigin.x + x, root.layerOrigin.y + y)
        depth: root.depth + 1
    }
}
