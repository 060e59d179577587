import QtQuick
import OrvaneDict

// The one back button of every page's top bar: a drawn left-pointing arrow. Without an action it
// goes back one page.
TapButton {
    id: root

    // A function called instead of going back one page, or null.
    property var action: null
    property color color: ThemeUtils.colorC4

    objectName: "backButton"
    implicitWidth: 48
    implicitHeight: 48
    // Around the drawn circle, inside the button's box: outside it the ring would touch the title
    // beside it, or run past the window's edge.
    focusRadius: width / 2
    focusOffset: -2
    Accessible.name: S.back

    onActivated: {
        if (typeof root.action === "function")
            root.action()
        else
            Navigator.goBack()
    }

    Rectangle {
        anchors.centerIn: parent
        width: 40
        height: 40
        radius: 20
        color: ThemeUtils.colorC4
        opacity: root.pressed ? 0.12 : (root.hovered ? 0.06 : 0)
    }

    Canvas {
        anchors.centerIn: parent
        width: 24
        height: 24
        readonly property color strokeColor: root.color
        onStrokeColorChanged: requestPaint()
        Accessible.ignored: true
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = strokeColor
            ctx.lineWidth = 2
            ctx.lineCap = "round"
            ctx.lineJoin = "round"
            ctx.beginPath()
            ctx.moveTo(20, 12)
            ctx.lineTo(4, 12)
            ctx.moveTo(11, 5)
            ctx.lineTo(4, 12)
            ctx.lineTo(11, 19)
            ctx.stroke()
        }
    }
}
