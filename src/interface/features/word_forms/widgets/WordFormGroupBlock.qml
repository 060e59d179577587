import QtQuick
import OrvaneDict

// One group of forms as a compact tinted tile under the heading of its category.
WordFormGroup {
    id: root

    readonly property bool band: false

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
