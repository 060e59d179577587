import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import OrvaneDict

// The one-line field of the e-mail and password inputs. It mirrors its controller: edits by the
// user go to the controller, texts, selections and focus requests come back from it.
TextField {
    id: field

    required property TextFieldController controller
    // The hint shown while the field is empty; also the field's accessible name.
    property string hint
    // The field hides its text, on screen and from assistive technology (SecretFieldAccessible).
    property bool secret: false
    readonly property alias editMenu: editMenu

    text: controller.text
    echoMode: secret ? TextInput.Password : TextInput.Normal
    passwordCharacter: "\u2022"
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | (secret ? Qt.ImhSensitiveData : 0)
    EnterKey.type: Qt.EnterKeyNext
    selectByMouse: true
    font.family: "Libre"
    font.pixelSize: 26
    font.bold: true
    color: ThemeUtils.colorC4
    topPadding: 4
    bottomPadding: 4
    rightPadding: clearButton.width + 4
    selectionColor: ThemeUtils.theme.textSelection
    selectedTextColor: ThemeUtils.colorC4
    // The theme's underline: thicker at rest than focused, in the input colour.
    background: Rectangle {
        objectName: "fieldUnderline"
        // The control gives it its width.
        y: field.height - height
        height: field.activeFocus ? ThemeUtils.theme.inputFocusedBorderWidth : ThemeUtils.theme.inputBorderWidth
        color: ThemeUtils.theme.inputBorder
    }

    Accessible.name: hint
    Accessible.passwordEdit: secret

    onTextEdited: controller.edited(text)
    onSelectionStartChanged: controller.selected(selectionStart, selectionEnd)
    onSelectionEndChanged: controller.selected(selectionStart, selectionEnd)
    Component.onCompleted: forceActiveFocus()

    Connections {
        target: field.controller
        function onTextChanged() {
            if (field.text !== field.controller.text)
                field.text = field.controller.text
        }
        function onFocusRequested() { field.forceActiveFocus() }
        function onSelectionRequested(start, end) { field.select(start, end) }
    }

    Text {
        objectName: "fieldHint"
        anchors.left: parent.left
        anchors.leftMargin: field.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: field.text.length === 0 && field.preeditText.length === 0
        text: field.hint
        font.family: "Libre"
        font.pixelSize: 22
        font.weight: Font.Light
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 50)
        Accessible.ignored: true
    }

    ToolButton {
        id: clearButton
        objectName: "clearButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        padding: 0
        focusPolicy: Qt.NoFocus
        contentItem: Text {
            text: "\u2715"
            color: ThemeUtils.colorC4
            font.pixelSize: 16
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: field.controller.clear()
        Accessible.role: Accessible.Button
        Accessible.name: S.clear
        Accessible.onPressAction: field.controller.clear()
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: editMenu.popup()
    }
    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen
        onLongPressed: editMenu.popup()
    }

    FieldEditMenu {
        id: editMenu
        field: field
    }
}
