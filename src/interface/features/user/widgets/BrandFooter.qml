import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// The foot of the account pages: the logo (optional), the brand line and the version.
ColumnLayout {
    id: footer

    property bool showLogo: true
    property string version

    spacing: 4

    Image {
        id: logo
        objectName: "footerLogo"
        Layout.alignment: Qt.AlignHCenter
        visible: footer.showLogo
        // In the logo red, without its light plate.
        source: "image://tinted/" + String(ThemeUtils.colorC3).substring(1) + "/logo_cn.svg"
        sourceSize.height: 36
        fillMode: Image.PreserveAspectFit
        Accessible.ignored: true
    }
    Label {
        Layout.alignment: Qt.AlignHCenter
        text: "ORVANE DEUTSCH"
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.letterSpacing: 2
        color: ThemeUtils.colorC4
        Accessible.role: Accessible.StaticText
    }
    Label {
        objectName: "versionText"
        Layout.alignment: Qt.AlignHCenter
        text: footer.version
        visible: text.length > 0
        font.pixelSize: 11
        // Faint, at 4.5:1 or more in both modes.
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 185)
        Accessible.role: Accessible.StaticText
    }
}
