import QtQuick
import QtQuick.Controls
import OrvaneDict

Page {
    objectName: "HomePage"

    Label {
        anchors.centerIn: parent
        text: S.german_dictionary
        font.pixelSize: 24
        font.weight: Font.DemiBold
    }
}
