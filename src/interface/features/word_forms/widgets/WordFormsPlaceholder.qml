import QtQuick
import OrvaneDict

// The skeleton shown until the forms arrive: nine rows spread down the page, each of two bars
// spread across it; rows 3 to 5 have the short bar first.
Item {
    id: root

    readonly property int rowCount: 9
    // Off once the forms are there: a page opened on forms already fetched never makes the rows.
    property bool active: true

    visible: active

    Repeater {
        model: root.active ? root.rowCount : 0
        Item {
            objectName: "placeholderRow"
            required property int index
            readonly property bool shortFirst: index >= 2 && index <= 4

            width: root.width
            height: 30
            // Even gaps above, between and below the rows.
            y: (root.height - root.rowCount * height) / (root.rowCount + 1) * (index + 1) + index * height

            Repeater {
                model: 2
                HalfRoundedBox {
                    objectName: "placeholderBar"
                    required property int index
                    // Even gaps before, between and after the two bars.
                    readonly property real gap: (root.width - 240) / 3
                    width: (index === 0) !== parent.shortFirst ? 150 : 90
                    height: 30
                    x: index === 0 ? gap : 2 * gap + (parent.shortFirst ? 90 : 150)
                }
            }
        }
    }
}
