import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// The transparent top bar of the account pages: the back button and an optional title.
ToolBar {
    id: bar

    property string title

    background: Item {}

    RowLayout {
        anchors.fill: parent
        spacing: 0

        BackButton {}
        Label {
            Layout.fillWidth: true
            visible: bar.title.length > 0
            text: bar.title
            elide: Text.ElideRight
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: ThemeUtils.colorC4
            Accessible.role: Accessible.StaticText
        }
    }
}
