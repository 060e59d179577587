import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import OrvaneDict

// The terms box: ticking it (the box or its check box) is the consent; its links open the terms
// and do not tick it.
Rectangle {
    id: box

    required property SigninPageViewModel viewModel
    readonly property bool checked: viewModel.checkedAgreeTC
    // The cream text of dark mode is too faint on the orange of the unticked box.
    readonly property color textColor: checked || !ThemeUtils.isDark ? ThemeUtils.colorC4 : ThemeUtils.greyColor(0)

    implicitHeight: row.implicitHeight + 16
    radius: 8
    border.width: 1
    border.color: checked ? ThemeUtils.greenColor : ThemeUtils.colorC2
    color: checked ? ThemeUtils.withAlpha(ThemeUtils.greenColor, 30) : ThemeUtils.colorC1

    MouseArea {
        anchors.fill: parent
        onClicked: box.viewModel.toggleAgreeTC()
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        CheckBox {
            objectName: "tcCheckBox"
            // The style draws a white tick on the accent, which is cream in dark mode.
            Material.accent: ThemeUtils.isDark ? ThemeUtils.colorC0 : ThemeUtils.colorC4
            // The unticked outline of the dark style is light, and faint on the orange.
            Material.theme: box.checked && ThemeUtils.isDark ? Material.Dark : Material.Light
            checked: box.checked
            // The state follows the view model, not the control's own toggle.
            nextCheckState: () => box.checked ? Qt.Checked : Qt.Unchecked
            onClicked: box.viewModel.toggleAgreeTC()
            Keys.onReturnPressed: box.viewModel.toggleAgreeTC()
            Keys.onEnterPressed: box.viewModel.toggleAgreeTC()
            FocusFrame {}
            Accessible.role: Accessible.CheckBox
            Accessible.name: S.i_have_read_and_agree_
            Accessible.onPressAction: box.viewModel.toggleAgreeTC()
            Accessible.onToggleAction: box.viewModel.toggleAgreeTC()
        }
        Flow {
            Layout.fillWidth: true
            spacing: 0
            Label {
                text: S.i_have_read_and_agree_ + " "
                color: box.textColor
                Accessible.ignored: true
            }
            TextLink {
                objectName: "tcLink"
                color: box.textColor
                text: S.TC
                onActivated: box.viewModel.openContract()
            }
            Label {
                text: " " + S.and + " "
                color: box.textColor
                Accessible.ignored: true
            }
            TextLink {
                objectName: "ppLink"
                color: box.textColor
                text: S.PP
                onActivated: box.viewModel.openPrivacy()
            }
        }
    }
}
