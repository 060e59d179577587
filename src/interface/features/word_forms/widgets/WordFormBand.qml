import QtQuick
import OrvaneDict

// One group of forms as a full-width band: a large heading, the groups or the table one level
// down, and a rule under it.
WordFormGroup {
    id: root

    readonly property bool band: true

    implicitWidth: availableWidth
    implicitHeight: heading.implicitHeight + 4 + content.implicitHeight + 9
    width: implicitWidth
    height: implicitHeight

    Text {
        id: heading
        objectName: "groupHeading"
        text: root.title
        color: ThemeUtils.colorC4
        font.pixelSize: 18
        font.weight: 500
        lineHeight: 1.3
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    WordFormColumns {
        id: content
        y: heading.implicitHeight + 4
        nodes: root.items
        availableWidth: root.availableWidth
        formWidth: root.formWidth
        blockComponent: root.blockComponent
        bandComponent: root.bandComponent
        tileLayer: root.tileLayer
        layerOrigin: Qt.point(root.layerOrigin.x, root.layerOrigin.y + y)
        depth: root.depth
    }

    Rectangle {
        objectName: "bandRule"
        y: parent.height - 1
        width: parent.width
        height: 1
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 60)
    }
}
