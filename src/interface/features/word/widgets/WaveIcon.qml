import QtQuick
import OrvaneDict

// The audio icon: a few bars of a sound wave in colorC2, each a rounded stroke.
Item {
    id: root

    readonly property color tint: ThemeUtils.colorC2
    // Drawn on a 24-unit square.
    readonly property real unit: Math.min(width, height) / 24

    implicitWidth: 22
    implicitHeight: 22

    Repeater {
        // Each bar's centre and half length.
        model: [[3, 5], [7.5, 8], [12, 10], [16.5, 7], [21, 4]]
        delegate: Rectangle {
            required property var modelData
            readonly property real stroke: 2.4 * root.unit
            x: modelData[0] * root.unit - stroke / 2
            y: (12 - modelData[1]) * root.unit - stroke / 2
            width: stroke
            height: 2 * modelData[1] * root.unit + stroke
            radius: stroke / 2
            antialiasing: true
            color: root.tint
        }
    }
}
