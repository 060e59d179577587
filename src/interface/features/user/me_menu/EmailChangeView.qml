import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// The body of the two e-mail pages: the hint line, the input and the button.
// Tab scrolls the focused control into view.
FocusFlickable {
    id: view

    required property var viewModel

    contentHeight: body.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: body
        x: 24
        y: 12
        width: view.width - 48
        spacing: 12

        // Made when it shows, so that its button reaches the accessibility bus with its extent.
        Loader {
            Layout.fillWidth: true
            active: view.viewModel.isPasswordStep
            visible: active
            sourceComponent: GoBackEditEmailButton {
                email: view.viewModel.lowerCasedEmail
                onTapped: view.viewModel.goEditEmail()
            }
        }
        Label {
            objectName: "stepHint"
            Layout.fillWidth: true
            text: view.viewModel.hintText
            wrapMode: Text.Wrap
            color: ThemeUtils.colorC4
            Accessible.role: Accessible.StaticText
        }
        EmailPassInputWidget {
            Layout.fillWidth: true
            bloc: view.viewModel.input
            onSubmitted: view.viewModel.pressButton()
        }
        PrimaryButton {
            objectName: "emailPagePrimaryButton"
            Layout.topMargin: 8
            text: view.viewModel.buttonLabel
            action: view.viewModel.buttonEnabled ? () => view.viewModel.pressButton() : null
        }
    }
}
