import QtQuick
import QtQuick.Layouts
import OrvaneDict

// One prompt: title, optional text, and its buttons in a row (fewer than three) or a column.
Rectangle {
    id: root
    required property PromptModel model

    objectName: "prompt"
    implicitWidth: Math.min(320, (Window.width > 0 ? Window.width : 360) - 48)
    implicitHeight: body.implicitHeight + 16
    width: implicitWidth
    height: implicitHeight
    radius: 15
    color: ThemeUtils.dialogColor

    // The button that has the focus when the prompt opens and that Enter runs while the focus is
    // elsewhere in the prompt.
    readonly property int defaultIndex: root.model ? root.model.defaultIndex : -1

    // Enter runs the focused button, or the default one while the focus is elsewhere.
    function pressFromKey() {
        let chosen = buttons.itemAt(root.defaultIndex)
        for (let i = 0; i < buttons.count; ++i) {
            if (buttons.itemAt(i) && buttons.itemAt(i).control.activeFocus)
                chosen = buttons.itemAt(i)
        }
        if (chosen)
            chosen.control.trigger()
    }
    Keys.onReturnPressed: root.pressFromKey()
    Keys.onEnterPressed: root.pressFromKey()

    Accessible.role: Accessible.Dialog
    Accessible.name: root.model ? root.model.title : ""

    ColumnLayout {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 20
        spacing: 0

        Text {
            objectName: "promptTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 10
            text: root.model ? root.model.title : ""
            color: ThemeUtils.colorC4
            font.pixelSize: 16
            font.weight: 700
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: "promptContent"
            visible: root.model ? root.model.hasContent : false
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            text: root.model ? root.model.content : ""
            color: ThemeUtils.colorC4
            font.pixelSize: 16
            font.weight: 300
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        GridLayout {
            objectName: "promptButtons"
            readonly property bool isColumn: root.model ? root.model.isColumn : false
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.topMargin: 8
            flow: isColumn ? GridLayout.TopToBottom : GridLayout.LeftToRight
            rows: isColumn ? Math.max(1, buttons.count) : 1
            columns: isColumn ? 1 : Math.max(1, buttons.count)
            rowSpacing: 0
            columnSpacing: 0

            Repeater {
                id: buttons
                model: root.model ? root.model.buttons : []

                delegate: PrimaryButton {
                    required property var modelData
                    required property int index
                    objectName: "promptButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.topMargin: 2
                    Layout.bottomMargin: 6
                    text: modelData.text
                    fillColor: modelData.fillColor
                    isLoading: modelData.isLoading
                    action: modelData.hasAction ? function () { modelData.press(); } : null
                    Component.onCompleted: if (index === root.defaultIndex) control.forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }
    }
}
