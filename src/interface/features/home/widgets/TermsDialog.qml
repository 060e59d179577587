import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import OrvaneDict

// The consent dialog: the notice, links to both documents, Agree and Disagree.
Rectangle {
    id: root

    property var viewModel
    property int popupId

    objectName: "termsDialog"
    readonly property real windowHeight: Window.height > 0 ? Window.height : 640
    width: Math.min(340, (Window.width > 0 ? Window.width : 360) - 40)
    height: body.implicitHeight + 40
    radius: 15
    color: ThemeUtils.dialogColor

    Accessible.role: Accessible.Dialog
    Accessible.name: S.TC_title

    // The keyboard starts on Agree, the dialog's main action; Tab goes round the dialog's controls
    // only. The arrow keys scroll the text from anywhere in it, and Enter agrees unless a button
    // or link has the focus.
    Component.onCompleted: Qt.callLater(() => agree.control.forceActiveFocus(Qt.TabFocusReason))
    Keys.onReturnPressed: root.viewModel.agreeTerms()
    Keys.onEnterPressed: root.viewModel.agreeTerms()
    Keys.onUpPressed: messageScroll.ScrollBar.vertical.decrease()
    Keys.onDownPressed: messageScroll.ScrollBar.vertical.increase()

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: S.TC_title
            color: ThemeUtils.colorC4
            font.pixelSize: 18
            font.weight: 700
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ScrollView {
            id: messageScroll
            objectName: "termsMessageScroll"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(message.implicitHeight, root.windowHeight / 2)
            contentWidth: availableWidth
            clip: true
            // While the text is cut, the bar stays to show that it scrolls, and the keyboard can
            // scroll it.
            readonly property bool cut: message.implicitHeight > messageScroll.height + 1
            ScrollBar.vertical.policy: cut ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            // The text keeps clear of the bar (whether or not it shows, so that its width does
            // not depend on whether it is cut).
            rightPadding: ScrollBar.vertical.width + 6
            activeFocusOnTab: cut
            KeyNavigation.backtab: disagree

            FocusFrame {
                target: messageScroll
                parent: messageScroll
                offset: 0
            }

            Text {
                id: message
                objectName: "termsMessage"
                width: messageScroll.availableWidth
                text: S.TC_message
                color: ThemeUtils.colorC4
                font.pixelSize: 14
                lineHeight: 1.3
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 8

            LinkButton {
                id: contractLink
                text: S.TC_contract_title
                KeyNavigation.backtab: messageScroll.cut ? messageScroll : disagree
                onTap: root.viewModel.openContract()
            }
            LinkButton {
                text: S.TC_privacy_title
                onTap: root.viewModel.openPrivacy()
            }
        }

        PrimaryButton {
            id: agree
            objectName: "termsAgree"
            text: S.agree
            action: () => root.viewModel.agreeTerms()
        }

        Button {
            id: disagree
            objectName: "termsDisagree"
            Layout.fillWidth: true
            flat: true
            text: S.disagree
            // The message as it stands; the style would upper-case it.
            font.capitalization: Font.MixedCase
            // Fainter than Agree, and still 4.5:1 on the dialog in both modes.
            Material.foreground: ThemeUtils.withAlpha(ThemeUtils.colorC4, 200)
            onClicked: root.viewModel.disagreeTerms()
            KeyNavigation.tab: messageScroll.cut ? messageScroll : contractLink
            Keys.onReturnPressed: root.viewModel.disagreeTerms()
            Keys.onEnterPressed: root.viewModel.disagreeTerms()
            Accessible.role: Accessible.Button
            Accessible.name: S.disagree
            Accessible.onPressAction: root.viewModel.disagreeTerms()

            FocusFrame {
                radius: 8
            }
        }
    }
}
