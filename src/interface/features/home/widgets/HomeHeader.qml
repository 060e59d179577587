import QtQuick
import QtQuick.Controls.impl
import OrvaneDict

// The logo on the left and the account button on the right.
Item {
    id: root

    property bool hasUser: false
    signal accountTapped()

    implicitHeight: 60

    Image {
        objectName: "homeLogo"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        height: 60
        source: "qrc:/assets/images/logo_cn.svg"
        sourceSize.height: 60
        fillMode: Image.PreserveAspectFit
        Accessible.role: Accessible.Graphic
        Accessible.name: S.german_dictionary
    }

    TapButton {
        objectName: "homeAccountButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 48
        implicitHeight: 48
        focusRadius: 24
        // The header clips at its edges.
        focusOffset: 0
        onActivated: root.accountTapped()
        Accessible.name: S.account_information

        IconImage {
            anchors.centerIn: parent
            source: "qrc:/assets/images/account.svg"
            sourceSize: Qt.size(28, 28)
            color: ThemeUtils.colorC4
        }
    }
}
