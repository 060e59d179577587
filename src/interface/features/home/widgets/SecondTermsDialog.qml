import QtQuick
import QtQuick.Layouts
import OrvaneDict

// Shown after "Disagree": both documents must be agreed to; Confirm shows the terms again.
Rectangle {
    id: root

    property var viewModel
    property int popupId

    objectName: "secondTermsDialog"
    width: Math.min(320, (Window.width > 0 ? Window.width : 360) - 48)
    height: body.implicitHeight + 40
    radius: 15
    color: ThemeUtils.dialogColor

    Accessible.role: Accessible.Dialog
    Accessible.name: S.TC_second_message

    // The keyboard starts on Confirm, the dialog's one control.
    Component.onCompleted: Qt.callLater(() => confirm.control.forceActiveFocus())

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        Text {
            Layout.fillWidth: true
            text: S.TC_second_message
            color: ThemeUtils.colorC4
            font.pixelSize: 15
            lineHeight: 1.3
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        PrimaryButton {
            id: confirm
            objectName: "secondTermsConfirm"
            text: S.confirm
            action: () => root.viewModel.confirmSecondDialog()
        }
    }
}
