import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// The name dialog of creating and renaming a wordbook.
Rectangle {
    id: root
    required property TextDialogModel model
    property int popupId

    objectName: "textDialog"
    width: Math.min(320, (Window.width > 0 ? Window.width : 360) - 48)
    height: column.implicitHeight + 40
    radius: 15
    color: ThemeUtils.dialogColor

    function submit() {
        if (root.model.actionEnabled && !root.model.actionLoading)
            root.model.act()
    }

    // The dialog and its model close together, whichever closes first.
    Connections {
        target: root.model
        function onClosed() { ToastLayer.closePopup(root.popupId) }
    }
    Component.onDestruction: if (root.model) root.model.cancel()

    Accessible.role: Accessible.Dialog
    Accessible.name: root.model.dialogTitle

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        spacing: 12

        Text {
            text: root.model.dialogTitle
            color: ThemeUtils.colorC4
            font.pixelSize: 18
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        RowLayout {
            spacing: 12
            Text {
                text: S.name
                color: ThemeUtils.greyColor(500)
                font.pixelSize: 16
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            TextField {
                id: field
                objectName: "nameField"
                Layout.preferredWidth: 200
                Layout.fillWidth: true
                text: root.model.initialText
                font.pixelSize: 20
                focus: true
                onTextEdited: root.model.setEnteredText(text)
                // Enter runs the action as its button would, while that is enabled.
                Keys.onReturnPressed: root.submit()
                Keys.onEnterPressed: root.submit()
                Accessible.role: Accessible.EditableText
                Accessible.name: S.name
                Component.onCompleted: forceActiveFocus()
            }
        }

        RowLayout {
            spacing: 12
            Layout.topMargin: 8
            DialogButton {
                objectName: "cancelButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                color: ThemeUtils.greyColor(600)
                title: S.cancel
                tapAction: function () { root.model.cancel() }
            }
            DialogButton {
                objectName: "actionButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                color: ThemeUtils.colorC2
                title: root.model.actionTitle
                isLoading: root.model.actionLoading
                tapAction: root.model.actionEnabled ? function () { root.model.act() } : null
            }
        }
    }
}
