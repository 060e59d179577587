import QtQuick

// A popup content for the overlay tests.
Rectangle {
    property int popupId: 0
    property string label: ""
    objectName: "testCard"
    width: 100
    height: 60
    color: "white"
}
