import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import OrvaneDict

// The field of the current step with its hint and, in the password step of a known address, the
// forgot-password button.
ColumnLayout {
    id: root

    required property EmailPassInputBloc bloc
    // Enter in either field: the page runs its next step, when that is enabled.
    signal submitted()

    spacing: 0

    Loader {
        Layout.fillWidth: true
        Layout.topMargin: 20
        Layout.bottomMargin: 5
        active: root.bloc.showEmailField
        visible: active
        sourceComponent: EmailTextField {
            controller: root.bloc.emailTextFieldController
            onAccepted: root.submitted()
        }
    }
    Label {
        objectName: "emailHint"
        Layout.fillWidth: true
        visible: root.bloc.showEmailHint
        text: S.please_enter_email_address
        wrapMode: Text.Wrap
        font.pixelSize: 12
        font.weight: 400
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 102)
        Accessible.role: Accessible.StaticText
    }
    Loader {
        Layout.fillWidth: true
        Layout.topMargin: 20
        Layout.bottomMargin: 5
        active: root.bloc.showPasswordField
        visible: active
        sourceComponent: PasswordTextField {
            controller: root.bloc.passwordTextFieldController
            onAccepted: root.submitted()
        }
    }
    Label {
        objectName: "passwordHint"
        Layout.fillWidth: true
        visible: root.bloc.showPasswordHint
        text: S.password_rules
        wrapMode: Text.Wrap
        font.pixelSize: 12
        font.weight: 600
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 179)
        Accessible.role: Accessible.StaticText
    }
    // Made when it shows, so that it reaches the accessibility bus with its extent.
    Loader {
        active: root.bloc.showForgotPasswordButton
        visible: active
        sourceComponent: Button {
            objectName: "forgotPasswordButton"
            flat: true
            font.capitalization: Font.MixedCase
            text: S.forgot_password
            font.pixelSize: 14
            font.weight: 500
            // The style reads its own foreground, not the palette.
            Material.foreground: ThemeUtils.withAlpha(ThemeUtils.colorC4, 102)
            onClicked: root.bloc.forgotPassword()
            Keys.onReturnPressed: root.bloc.forgotPassword()
            Keys.onEnterPressed: root.bloc.forgotPassword()
            FocusFrame {}
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: root.bloc.forgotPassword()
        }
    }
}
