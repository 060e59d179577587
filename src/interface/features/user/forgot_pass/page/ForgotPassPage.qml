import QtQuick
import QtQuick.Controls
import OrvaneDict

Page {
    id: page
    objectName: "ForgotPassPage"

    property string email
    readonly property ForgotPassViewModel viewModel: ForgotPassViewModel { email: page.email }

    header: BackTitleBar {}

    EmailFormView {
        anchors.fill: parent
        viewModel: page.viewModel
        title: S.forgot_password
        text: page.viewModel.hintText
        buttonLabel: S.send_password_reset_email
    }
}
