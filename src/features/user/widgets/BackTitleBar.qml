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

        ToolButton {
            objectName: "backButton"
            contentItem: Text {
                text: "\u2039"
                font.pixelSize: 32
                color: ThemeUtils.theme.titleBarForeground
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            // As the system's back: it stops at a loading overlay, which a screen reader passes.
            onClicked: Navigator.handleBack()
            Accessible.role: Accessible.Button
            Accessible.name: S.back
            Accessible.onPressAction: Navigator.handleBack()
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
