import QtQuick
import QtQuick.Controls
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

    ToolButton {
        objectName: "homeAccountButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon.source: "qrc:/assets/images/account.svg"
        icon.color: ThemeUtils.colorC4
        icon.width: 28
        icon.height: 28
        onClicked: root.accountTapped()
        Accessible.role: Accessible.Button
        Accessible.name: S.account_information
        Accessible.onPressAction: root.accountTapped()
    }
}
