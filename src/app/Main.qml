import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import OrvaneDict

ApplicationWindow {
    id: window
    width: 480
    height: 800
    visible: true
    title: S.german_dictionary

    // Rebuilt whenever the system switches between light and dark.
    readonly property var theme: ThemeProvider.getTheme(ThemeUtils.isDark)
    color: theme.background
    Material.theme: theme.dark ? Material.Dark : Material.Light
    Material.primary: theme.primary
    Material.accent: theme.accent
    Material.background: theme.background
    Material.foreground: ThemeUtils.colorC4

    PageStack {
        id: pageStack
        objectName: "pageStack"
        anchors.fill: parent
        focus: true
    }

    ToastOverlay {
        anchors.fill: parent
        z: 90
    }

    WebViewSheetLayer {
        anchors.fill: parent
        z: 100
    }

    Shortcut {
        objectName: "backShortcut"
        sequences: [StandardKey.Back, "Esc", "Back"]
        onActivated: Navigator.handleBack()
    }
}
