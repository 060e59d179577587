import QtQuick
import OrvaneDict

// A faintly tinted box around its content, rounded at the top-left and bottom-right corners.
Item {
    id: root

    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    // Qt 6.4 rounds all corners or none, so two rounded rectangles each show one rounded corner
    // and cover the other's square half.
    property color tint: ThemeUtils.withAlpha(ThemeUtils.colorC4, 10)
    property real radius: 10

    Item {
        anchors.fill: parent
        clip: true
        // Top half: rounded top-left, square top-right.
        Item {
            x: 0; y: 0; width: parent.width; height: Math.ceil(parent.height / 2)
            clip: true
            Rectangle { x: 0; y: 0; width: parent.width + root.radius; height: parent.height + root.radius; radius: root.radius; color: root.tint }
        }
        // Bottom half: rounded bottom-right, square bottom-left.
        Item {
            x: 0; y: Math.ceil(parent.height / 2); width: parent.width; height: parent.height - y
            clip: true
            Rectangle { x: -root.radius; y: -root.radius; width: parent.width + root.radius; height: parent.height + root.radius; radius: root.radius; color: root.tint }
        }
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
