import QtQuick
import OrvaneDict

// A toggle chip of one filter category. A tap reports the wanted state, the opposite of the shown one.
KeyActivated {
    id: root

    property FormCategory category
    property bool selected
    // The fill while selected; undefined means colorC0.
    property var color: undefined

    signal tap(bool selected)

    onActivated: root.tap(!root.selected)

    implicitWidth: Math.max(60, label.implicitWidth + 16)
    implicitHeight: label.implicitHeight + 10

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.onPressAction: root.tap(!root.selected)

    HalfRoundedBox {
        objectName: "chipFill"
        anchors.fill: parent
        visible: root.selected
        radius: 6
        tint: root.color !== undefined && root.color !== null ? root.color : ThemeUtils.colorC0
    }

    Rectangle {
        objectName: "chipHairline"
        visible: !root.selected
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        // Reading isDark makes the grey follow the appearance.
        color: (ThemeUtils.isDark, ThemeUtils.withAlpha(ThemeUtils.greyColor(600), 90))
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: root.category ? root.category.title : ""
        font.pixelSize: 13
        color: (ThemeUtils.isDark, ThemeUtils.greyColor(700))
        Accessible.ignored: true
    }

    FocusFrame {
        radius: 6
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.tap(!root.selected)
    }
}
