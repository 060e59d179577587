import QtQuick
import QtWebEngine

// The one web view of the application; WebViewBox loads it. JavaScript is off, nothing is
// injected (no cookies, no channel to the program), media wait for a user gesture, pinch zoom
// stays allowed and every link, new-window ones included, opens in this view.
WebEngineView {
    id: view

    settings.javascriptEnabled: false
    settings.javascriptCanOpenWindows: false
    settings.javascriptCanAccessClipboard: false
    settings.playbackRequiresUserGesture: true
    settings.pluginsEnabled: false
    settings.localContentCanAccessRemoteUrls: false

    onNewWindowRequested: request => view.url = request.requestedUrl
}
