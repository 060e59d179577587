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
    // The bands beside the page column take the page's own colour.
    color: {
        const page = pageStack.currentItem
        const background = page && page.background ? page.background.color : undefined
        return background !== undefined ? background : theme.background
    }
    Material.theme: theme.dark ? Material.Dark : Material.Light
    Material.primary: theme.primary
    Material.accent: theme.accent
    Material.background: theme.background
    Material.foreground: ThemeUtils.colorC4

    // Pages keep the width of the touch layout in a wide window, centred; narrower windows
    // give them all the width.
    readonly property real pageColumnWidth: 600

    PageStack {
        id: pageStack
        objectName: "pageStack"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, window.pageColumnWidth)
        focus: true
    }

    ToastOverlay {
        anchors.fill: parent
        z: 90
        currentPage: pageStack.currentItem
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
