import QtQuick
import QtQuick.Controls
import OrvaneDict

ApplicationWindow {
    id: window
    width: 480
    height: 800
    visible: true
    title: "German Dictionary"
}
