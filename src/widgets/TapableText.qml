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

        delegate: Item {
            required property var modelData

            objectName: "tapableWord"
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height

            Accessible.role: Accessible.Button
            Accessible.name: modelData.text
            Accessible.onPressAction: root.wordTapped(modelData.text)

            MouseArea {
                anchors.fill: parent
                onClicked: root.wordTapped(parent.modelData.text)
            }
        }
    }
}
