import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import OrvaneDict

Page {
    id: page
    objectName: "AboutPage"

    readonly property AboutPageViewModel viewModel: AboutPageViewModel {}

    header: BackTitleBar {}

    Button {
        objectName: "aboutContactButton"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -footer.implicitHeight / 2
        flat: true
        text: S.contact_us
        icon.width: 0
        contentItem: Row {
            spacing: 8
            WordbookIcon { name: "mail"; size: 18; color: ThemeUtils.colorC2; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: S.contact_us
                color: ThemeUtils.colorC2
                font.pixelSize: 16
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }
        // The style reads its own foreground, not the palette; the message as it stands.
        Material.foreground: ThemeUtils.colorC2
        font.pixelSize: 16
        font.capitalization: Font.MixedCase
        onClicked: page.viewModel.openContact()
        Keys.onReturnPressed: page.viewModel.openContact()
        Keys.onEnterPressed: page.viewModel.openContact()
        FocusFrame {}
        Accessible.role: Accessible.Button
        Accessible.name: S.contact_us
        Accessible.onPressAction: page.viewModel.openContact()
    }

    ColumnLayout {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        anchors.bottomMargin: 24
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
            // Faint, at 4.5:1 or more in both modes.
            color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 185)
            Accessible.role: Accessible.StaticText
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 16
            TextLink { text: S.TC; font.pixelSize: 12; onActivated: page.viewModel.openContract() }
            TextLink { text: S.PP; font.pixelSize: 12; onActivated: page.viewModel.openPrivacy() }
        }
        BrandFooter {
            Layout.alignment: Qt.AlignHCenter
            version: page.viewModel.version
        }
    }
}
