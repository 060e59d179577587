import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

Page {
    id: page
    objectName: "MeMenuPage"

    readonly property MeMenuViewModel viewModel: MeMenuViewModel {}

    header: BackTitleBar {}

    component Separator: Rectangle {
        objectName: "menuDivider"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        // The theme's divider; a line thinner than a pixel is drawn as one pixel that faint.
        implicitHeight: Math.max(1, ThemeUtils.theme.dividerThickness)
        opacity: Math.min(1, ThemeUtils.theme.dividerThickness)
        color: ThemeUtils.theme.divider
    }

    FocusFlickable {
        id: flick
        anchors.fill: parent
        contentHeight: menu.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: menu
            width: flick.width
            height: Math.max(flick.height, implicitHeight)
            spacing: 0

            Label {
                objectName: "accountInformationHeading"
                Layout.fillWidth: true
                Layout.margins: 16
                text: S.account_information
                font.pixelSize: 13
                font.weight: Font.DemiBold
                // Faint, at 4.5:1 or more in both modes.
                color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 185)
                Accessible.role: Accessible.StaticText
            }
            Separator {}
            MenuCell {
                objectName: "nicknameRow"
                interactive: false
                label: S.nickname
                value: page.viewModel.nickname
            }
            Separator {}
            MenuCell {
                objectName: "emailRow"
                label: S.email
                value: page.viewModel.email
                actionText: page.viewModel.emailActionText
                onTapped: page.viewModel.openEmail()
            }
            Separator {}
            MenuCell {
                objectName: "wechatRow"
                interactive: false
                label: S.wechat
                value: page.viewModel.wechatNickname
            }
            Separator {}
            Item { implicitHeight: 24 }
            Separator {}
            MenuCell {
                objectName: "logOutRow"
                label: S.log_out
                onTapped: page.viewModel.logOut()
                leading: WordbookIcon { name: "exit"; size: 18 }
            }
            Separator {}
            MenuCell {
                objectName: "contactRow"
                label: S.contact_us
                labelColor: ThemeUtils.colorC2
                onTapped: page.viewModel.openContact()
                leading: WordbookIcon { name: "mail"; size: 18; color: ThemeUtils.colorC2 }
            }
            Separator {}
            Item { Layout.fillHeight: true; Layout.minimumHeight: 24 }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: 24
            spacing: 8

            Label {
                objectName: "courseLine"
                Layout.fillWidth: true
                text: S.course_info_please_checkout_weixin_ovde
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 12
                color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 185)
                Accessible.role: Accessible.StaticText
            }
            // One line where the three fit, else as many lines as they need (German ones are long).
            GridLayout {
                id: links
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: parent.width
                columnSpacing: 16
                rowSpacing: 8
                columns: tcLink.implicitWidth + ppLink.implicitWidth + deleteLink.implicitWidth + 2 * columnSpacing <= parent.width ? 3
                       : tcLink.implicitWidth + ppLink.implicitWidth + columnSpacing <= parent.width ? 2 : 1
                TextLink { id: tcLink; Layout.alignment: Qt.AlignHCenter; text: S.TC; font.pixelSize: 12; onActivated: page.viewModel.openContract() }
                TextLink { id: ppLink; Layout.alignment: Qt.AlignHCenter; text: S.PP; font.pixelSize: 12; onActivated: page.viewModel.openPrivacy() }
                TextLink {
                    id: deleteLink
                    objectName: "deleteAccountLink"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.columnSpan: links.columns === 2 ? 2 : 1
                    text: S.delete_account
                    font.pixelSize: 12
                    onActivated: page.viewModel.deleteAccountPrompt()
                }
            }
            BrandFooter {
                Layout.alignment: Qt.AlignHCenter
                version: page.viewModel.version
            }
        }
        }
    }
}
