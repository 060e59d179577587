import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// The body of a page that sends one request for an e-mail address.
// Tab scrolls the focused control into view.
FocusFlickable {
    id: view

    required property var viewModel
    property string title
    property string text
    property string buttonLabel

    contentHeight: body.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: body
        x: 24
        y: 12
        width: view.width - 48
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: view.title
            wrapMode: Text.Wrap
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: ThemeUtils.colorC4
            Accessible.role: Accessible.StaticText
        }
        Label {
            Layout.fillWidth: true
            text: view.text
            wrapMode: Text.Wrap
            color: ThemeUtils.colorC4
            Accessible.role: Accessible.StaticText
        }
        EmailTextField {
            Layout.fillWidth: true
            Layout.topMargin: 8
            controller: view.viewModel.emailController
            // Enter sends, when the button would.
            onAccepted: view.viewModel.press()
        }
        Label {
            objectName: "emailHint"
            Layout.fillWidth: true
            visible: view.viewModel.showEmailHint
            text: S.please_enter_email_address
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 102)
            Accessible.role: Accessible.StaticText
        }
        PrimaryButton {
            objectName: "emailFormButton"
            Layout.topMargin: 8
            text: view.buttonLabel
            action: view.viewModel.buttonEnabled ? () => view.viewModel.press() : null
        }
    }
}
