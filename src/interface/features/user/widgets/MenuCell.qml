import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// A tappable row of the account pages: a label, then at the right an optional value, an optional
// action text and an optional trailing item.
ItemDelegate {
    id: cell

    property string label
    property string value
    property string actionText
    property color labelColor: ThemeUtils.colorC4
    property int labelLines: 1
    // A row that only shows a value takes neither taps nor the focus.
    property bool interactive: true
    property alias leading: leadingSlot.data
    property alias trailing: trailingSlot.data

    signal tapped()

    Layout.fillWidth: true
    horizontalPadding: 16
    verticalPadding: 14
    onClicked: if (cell.interactive) cell.tapped()
    focusPolicy: cell.interactive ? Qt.StrongFocus : Qt.NoFocus
    Keys.onReturnPressed: if (cell.interactive) cell.tapped()
    Keys.onEnterPressed: if (cell.interactive) cell.tapped()
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (cell.interactive) cell.tapped()

    // Inside the row: rows fill clipped pages edge to edge.
    FocusFrame { offset: -2; radius: 6 }

    contentItem: RowLayout {
        spacing: 10
        Item {
            id: leadingSlot
            visible: children.length > 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
        Label {
            Layout.fillWidth: true
            // A long value elides before the label does.
            Layout.minimumWidth: Math.min(implicitWidth, cell.availableWidth * 0.35)
            text: cell.label
            color: cell.labelColor
            font.pixelSize: 15
            wrapMode: Text.Wrap
            maximumLineCount: cell.labelLines
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Label {
            objectName: "cellValue"
            // Fills so that it can shrink (and elide) rather than push the action text out; in
            // whole pixels, as the layout places it, or a fraction cut off elides a value that fits.
            Layout.fillWidth: true
            Layout.maximumWidth: Math.min(Math.ceil(implicitWidth), cell.availableWidth * 0.6)
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideMiddle
            text: cell.value
            // Fainter than the label, at 4.5:1 or more in both modes.
            color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 185)
            font.pixelSize: 15
            Accessible.role: Accessible.StaticText
            Accessible.ignored: text.length === 0
        }
        Label {
            objectName: "cellAction"
            visible: text.length > 0
            text: cell.actionText
            color: ThemeUtils.colorC2
            font.pixelSize: 15
            Accessible.role: Accessible.StaticText
        }
        Item {
            id: trailingSlot
            visible: children.length > 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
