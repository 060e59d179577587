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

        // As the system's back: it stops at a loading overlay, which a screen reader passes.
        BackButton {
            color: ThemeUtils.theme.titleBarForeground
            action: () => Navigator.handleBack()
        }
        Label {
            Layout.fillWidth: true
            visible: bar.title.length > 0
            text: bar.title
            elide: Text.ElideRight
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: ThemeUtils.theme.titleBarForeground
            Accessible.role: Accessible.StaticText
        }
    }
}
