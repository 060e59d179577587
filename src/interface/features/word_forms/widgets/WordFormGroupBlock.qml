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

    readonly property real padding: band ? 0 : 8

    implicitWidth: band ? availableWidth
                        : Math.min(availableWidth, Math.max(heading.implicitWidth, content.implicitWidth) + 2 * padding)
    implicitHeight: heading.implicitHeight + 4 + content.implicitHeight + 2 * padding + (band ? 9 : 0)
    width: implicitWidth
    height: implicitHeight

    HalfRoundedTile {
        anchors.fill: parent
        visible: !root.band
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
