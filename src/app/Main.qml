import QtQuick
import QtQuick.Controls
import OrvaneDict

ApplicationWindow {
    id: window
    width: 480
    height: 800
    visible: true
    title: S.german_dictionary

    PageStack {
        id: pageStack
        objectName: "pageStack"
        anchors.fill: parent
        focus: true
        Keys.onBackPressed: Navigator.goBack()
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc"]
        enabled: Navigator.depth > 1
        onActivated: Navigator.goBack()
    }
}
