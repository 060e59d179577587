import QtQuick
import QtQuick.Controls
import OrvaneDict

// A full page with a web view of url and nothing else; the title travels with the route but is
// not shown.
Page {
    id: page

    property url url

    padding: 0

    WebViewBox {
        objectName: "webviewPageView"
        anchors.fill: parent
        url: page.url
    }
}
