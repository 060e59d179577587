import QtQuick
import OrvaneDict

// A faintly tinted box around its content, rounded at the top-left and bottom-right corners.
Item {
    id: root

    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    property color tint: ThemeUtils.withAlpha(ThemeUtils.colorC4, 10)
    property real radius: 10

    HalfRoundedTile {
        anchors.fill: parent
        tint: root.tint
        radius: root.radius
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
