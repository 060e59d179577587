import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// Sign-in with WeChat: the same label in every language.
Button {
    id: button

    property var pressAction: null

    flat: true
    enabled: typeof pressAction === "function"
    implicitHeight: 48
    onClicked: if (enabled) pressAction()
    Keys.onReturnPressed: if (enabled) pressAction()
    Keys.onEnterPressed: if (enabled) pressAction()
    FocusFrame { radius: 24 }
    Accessible.role: Accessible.Button
    Accessible.name: "微信账号登录"
    Accessible.onPressAction: if (enabled) pressAction()

    background: Rectangle {
        radius: 24
        color: "transparent"
        border.width: 1
        border.color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 90)
    }
    contentItem: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Image {
            source: "qrc:/assets/images/appwx_logo.png"
            sourceSize.width: 24
            sourceSize.height: 24
            Accessible.ignored: true
        }
        Text {
            text: "微信账号登录"
            color: ThemeUtils.colorC4
            font.pixelSize: 15
            opacity: button.enabled ? 1 : 0.4
            Accessible.ignored: true
        }
        Item { Layout.fillWidth: true }
    }
}
