import QtQuick
import OrvaneDict

// A web view of one URL. Where the platform offers no web engine the URL is shown as text.
Item {
    id: root

    property url url
    // The web view exists only while active: the engine starts with the first one built, and
    // every view holds a share of its memory.
    property bool active: true
    // The loaded web view, or null while it is missing.
    readonly property Item view: loader.status === Loader.Ready ? loader.item : null

    Loader {
        id: loader
        objectName: "webViewLoader"
        anchors.fill: parent
        active: root.active
        source: Qt.resolvedUrl("WebEngineContent.qml")
        onLoaded: item.url = Qt.binding(() => root.url)
    }

    Text {
        objectName: "webViewFallback"
        anchors.centerIn: parent
        width: parent.width - 24
        visible: loader.status === Loader.Error
        text: root.url.toString()
        wrapMode: Text.WrapAnywhere
        horizontalAlignment: Text.AlignHCenter
        color: "#3C3C3C"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
