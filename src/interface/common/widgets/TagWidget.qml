import QtQuick
import OrvaneDict

// A small rounded label for grammatical tags, with an optional faint prefix.
Item {
    id: root

    property string prefix
    property string text
    property real fontSize: 12
    property real horizontalPadding: 8
    property real verticalPadding: 2
    // The background; undefined means colorC0Light.
    property var color: undefined

    readonly property bool hasPrefix: root.prefix.length > 0

    // Placed by hand, not by a Row: result rows and tables make many of these.
    implicitWidth: (root.hasPrefix ? prefixText.implicitWidth + 4 : 0) + label.implicitWidth + 2 * horizontalPadding
    implicitHeight: Math.max(label.implicitHeight, root.hasPrefix ? prefixText.implicitHeight : 0) + 2 * verticalPadding

    Accessible.role: Accessible.StaticText
    Accessible.name: root.hasPrefix ? root.prefix + " " + root.text : root.text

    Rectangle {
        objectName: "tagBackground"
        anchors.fill: parent
        radius: 2
        color: root.color !== undefined && root.color !== null ? root.color : ThemeUtils.colorC0Light
    }

    Text {
        id: prefixText
        objectName: "tagPrefix"
        x: root.horizontalPadding
        visible: root.hasPrefix
        text: root.prefix
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 102)
        font.pixelSize: 10
        font.weight: 100
        lineHeightMode: Text.FixedHeight
        lineHeight: 1.1 * font.pixelSize
        anchors.baseline: label.baseline
    }

    Text {
        id: label
        objectName: "tagText"
        x: root.horizontalPadding + (root.hasPrefix ? prefixText.implicitWidth + 4 : 0)
        y: root.verticalPadding
        text: root.text
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 153)
        font.pixelSize: root.fontSize
        font.weight: 500
        lineHeightMode: Text.FixedHeight
        lineHeight: 1.1 * font.pixelSize
    }
}
