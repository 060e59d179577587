import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

Page {
    id: page
    objectName: "ContactPage"

    readonly property ContactPageViewModel viewModel: ContactPageViewModel {}
    readonly property TextFieldController message: viewModel.textEditingController

    header: BackTitleBar {}

    FocusFlickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: body
            x: 24
            y: 12
            width: parent.width - 48
            spacing: 12

            Label {
                Layout.fillWidth: true
                text: S.contact_us
                font.pixelSize: 24
                font.weight: Font.DemiBold
                color: ThemeUtils.colorC4
                Accessible.role: Accessible.StaticText
            }
            Label {
                Layout.fillWidth: true
                text: S.welcome_to_contact_us
                wrapMode: Text.Wrap
                color: ThemeUtils.colorC4
                Accessible.role: Accessible.StaticText
            }
            RowLayout {
                spacing: 12
                Label {
                    text: S.email
                    font.weight: Font.DemiBold
                    color: ThemeUtils.colorC4
                    Accessible.role: Accessible.StaticText
                }
                Label {
                    objectName: "supportEmail"
                    text: page.viewModel.supportEmail
                    color: ThemeUtils.colorC4
                    Accessible.role: Accessible.StaticText
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: S.support_message
                wrapMode: Text.Wrap
                color: ThemeUtils.colorC4
                Accessible.role: Accessible.StaticText
            }
            ScrollView {
                Layout.fillWidth: true
                // Grows with the text up to six lines.
                Layout.preferredHeight: Math.min(messageField.implicitHeight,
                                                 6 * messageField.font.pixelSize * 1.4 + messageField.topPadding
                                                 + messageField.bottomPadding)
                TextArea {
                    id: messageField
                    objectName: "contactMessageField"
                    text: page.message.text
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 15
                    color: ThemeUtils.colorC4
                    selectionColor: ThemeUtils.theme.textSelection
                    selectedTextColor: ThemeUtils.colorC4
                    // The style's hint colour is 2.5:1; this one 4.5:1 or more in both modes.
                    placeholderTextColor: ThemeUtils.withAlpha(ThemeUtils.colorC4, 185)
                    // The style's placeholder keeps to one line and cuts the hint; this one wraps.
                    implicitHeight: Math.max(contentHeight, hint.implicitHeight) + topPadding + bottomPadding
                    Text {
                        id: hint
                        objectName: "contactMessageHint"
                        x: messageField.leftPadding
                        y: messageField.topPadding
                        width: messageField.width - messageField.leftPadding - messageField.rightPadding
                        visible: messageField.length === 0 && messageField.preeditText.length === 0
                        text: S.support_message_hint
                        wrapMode: Text.Wrap
                        font: messageField.font
                        color: messageField.placeholderTextColor
                        Accessible.ignored: true
                    }
                    background: Rectangle {
                        radius: 6
                        color: "transparent"
                        border.width: messageField.activeFocus ? 2 : 1
                        border.color: ThemeUtils.withAlpha(ThemeUtils.colorC4, messageField.activeFocus ? 255 : 70)
                    }
                    Accessible.name: S.support_message_hint
                    // Tab moves on; Enter keeps making new lines.
                    Keys.onTabPressed: event => messageField.leave(!(event.modifiers & Qt.ShiftModifier))
                    Keys.onBacktabPressed: messageField.leave(false)
                    function leave(forward) {
                        messageField.nextItemInFocusChain(forward).forceActiveFocus(
                            forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                    }
                    onTextChanged: if (text !== page.message.text) page.message.edited(text)
                    Connections {
                        target: page.message
                        function onTextChanged() {
                            if (messageField.text !== page.message.text)
                                messageField.text = page.message.text
                        }
                    }
                }
            }
            PrimaryButton {
                objectName: "contactSubmitButton"
                Layout.topMargin: 8
                text: S.submit
                action: () => page.viewModel.submit()
            }
            BrandFooter {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 32
                version: page.viewModel.version
            }
        }
    }
}
