import QtQuick
import OrvaneDict

// The runs of a span builder, drawn by SpanText, with a tap target on every tappable word.
SpanText {
    id: root

    signal wordTapped(string word)

    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    Repeater {
        model: root.wordBoxes

        delegate: TapButton {
            required property var modelData

            objectName: "tapableWord"
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            focusRadius: 3
            cursorShape: Qt.ArrowCursor

            Accessible.name: modelData.text
            onActivated: root.wordTapped(modelData.text)
        }
    }
}
