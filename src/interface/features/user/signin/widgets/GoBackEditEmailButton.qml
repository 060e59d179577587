import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// The entered address in lower case and, below it, the way back to the e-mail step.
ColumnLayout {
    id: root

    required property string email
    signal tapped()

    spacing: 2

    Label {
        objectName: "shownEmail"
        Layout.fillWidth: true
        text: root.email
        elide: Text.ElideRight
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: ThemeUtils.colorC4
        Accessible.role: Accessible.StaticText
    }
    Button {
        objectName: "changeEmailButton"
        flat: true
        font.capitalization: Font.MixedCase
        padding: 2
        leftPadding: 0
        text: S.modify_email_address
        font.pixelSize: 13
        contentItem: Row {
            spacing: 4
            WordbookIcon { name: "rename"; size: 13; color: ThemeUtils.colorC4; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: S.modify_email_address
                color: ThemeUtils.colorC4
                font.pixelSize: 13
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }
        onClicked: root.tapped()
        Keys.onReturnPressed: root.tapped()
        Keys.onEnterPressed: root.tapped()
        FocusFrame {}
        Accessible.role: Accessible.Button
        Accessible.name: S.modify_email_address
        Accessible.onPressAction: root.tapped()
    }
}
