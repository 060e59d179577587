import QtQuick
import OrvaneDict

// The header bar's back button: a left-pointing arrow that goes back one page.
Item {
    id: root

    implicitWidth: 48
    implicitHeight: 48

    Accessible.role: Accessible.Button
    Accessible.name: S.back
    Accessible.onPressAction: Navigator.goBack()

    Canvas {
        anchors.centerIn: parent
        width: 24
        height: 24
        readonly property color strokeColor: ThemeUtils.colorC4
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

    MouseArea {
        anchors.fill: parent
        onClicked: Navigator.goBack()
    }
}
