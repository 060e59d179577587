import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

Page {
    id: page
    objectName: "SigninPage"

    readonly property SigninPageViewModel viewModel: SigninPageViewModel {}

    header: BackTitleBar { title: S.title_sign_in_sign_up }

    FocusFlickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: body
            x: 24
            y: 12
            width: parent.width - 48
            spacing: 12

            // Pieces of the password step are made when it shows: made hidden, their controls
            // would reach the accessibility bus without an on-screen extent, and keep none.
            Loader {
                Layout.fillWidth: true
                active: page.viewModel.isPasswordStep
                visible: active
                sourceComponent: GoBackEditEmailButton {
                    email: page.viewModel.lowerCasedEmail
                    onTapped: page.viewModel.goEditEmail()
                }
            }
            Label {
                objectName: "stepHint"
                Layout.fillWidth: true
                text: page.viewModel.isPasswordStep ? S.please_enter_password
                                                    : S.will_automatically_register_if_user_not_exists
                wrapMode: Text.Wrap
                color: ThemeUtils.colorC4
                Accessible.role: Accessible.StaticText
            }
            EmailPassInputWidget {
                Layout.fillWidth: true
                bloc: page.viewModel.input
                onSubmitted: page.viewModel.pressPrimary()
            }
            Loader {
                Layout.fillWidth: true
                active: page.viewModel.isPasswordStep
                visible: active
                sourceComponent: TCBox { viewModel: page.viewModel }
            }
            PrimaryButton {
                objectName: "signinPrimaryButton"
                Layout.topMargin: 8
                text: page.viewModel.primaryLabel
                action: page.viewModel.hasPrimaryAction ? () => page.viewModel.pressPrimary() : null
            }
            WXButton {
                Layout.fillWidth: true
                Layout.topMargin: 24
                visible: page.viewModel.showWeChatButton
                pressAction: page.viewModel.weChatButtonEnabled ? () => page.viewModel.pressWeChat() : null
            }
        }
    }
}
