import QtQuick
import QtQuick.Layouts
import OrvaneDict

// One explanation behind a red rule: its number and tappable text, then its phrases and example
// sentences, collapsed to four with a More/Less toggle when there are more.
Item {
    id: root

    property var explanation: ({number: "", runs: [], rows: [], collapsible: false, expanded: false})
    // The popup a sentence word opened, while it shows (see TapableText.companion).
    property Item sentenceCompanion: null
    // Tapped words: of the explanation text, and of a phrase or sentence; a sentence word the
    // keyboard activated.
    signal explanationWordTapped(string word)
    signal sentenceWordTapped(string word)
    signal sentenceWordActivated(string word)
    signal expandedChangeRequested(bool expanded)

    readonly property bool collapsible: explanation.collapsible
    readonly property bool expanded: explanation.expanded

    implicitHeight: content.implicitHeight + 8

    // The keyboard stays on the toggle: the one that takes the other's place gets its focus.
    function toggle() {
        const hadFocus = [moreToggle.item, lessToggle.item].some(t => t !== null && t.activeFocus)
        root.expandedChangeRequested(!root.expanded)
        const shown = root.expanded ? lessToggle.item : moreToggle.item
        if (hadFocus && shown)
            shown.forceActiveFocus(Qt.OtherFocusReason)
    }

    Rectangle {
        width: 2
        height: parent.height - 8
        y: 4
        color: ThemeUtils.colorC3
    }

    // The whole block is the toggle when it has one; word taps inside keep their own actions.
    MouseArea {
        anchors.fill: parent
        enabled: root.collapsible
        onClicked: root.toggle()
    }

    ColumnLayout {
        id: content
        x: 12
        y: 4
        width: root.width - 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "explainNumber"
                visible: root.explanation.number.length > 0
                text: root.explanation.number
                color: ThemeUtils.colorC4
                font.pixelSize: 16
                font.weight: Font.Medium
                Layout.alignment: Qt.AlignTop
                // Level with the first line of the text beside it, which has extra line height.
                Layout.topMargin: 2
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            TapableText {
                objectName: "explainText"
                Layout.fillWidth: true
                runs: root.explanation.runs
                color: ThemeUtils.colorC4
                highlightColor: ThemeUtils.colorC2
                font.pixelSize: 16
                font.weight: Font.Medium
                lineHeight: 1.2
                maximumLineCount: 10
                onWordTapped: word => root.explanationWordTapped(word)
                onWordActivated: word => root.explanationWordTapped(word)
            }
        }

        // Right to left, so that "More", drawn beside the first rows, comes first in the Tab order.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            visible: root.explanation.rows.length > 0
            layoutDirection: Qt.RightToLeft
            spacing: 8

            Loader {
                id: moreToggle
                Layout.alignment: Qt.AlignTop
                active: root.collapsible && !root.expanded
                visible: active
                sourceComponent: ToggleLabel {
                    objectName: "moreToggle"
                    text: S.more
                    pointsUp: false
                    onActivated: root.toggle()
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: root.explanation.rows

                    delegate: ColumnLayout {
                        required property var modelData
                        objectName: "phraseSentRow"
                        Layout.fillWidth: true
                        spacing: 2

                        TapableText {
                            objectName: "sentenceGerman"
                            Layout.fillWidth: true
                            runs: parent.modelData.de
                            color: ThemeUtils.colorC4
                            highlightColor: ThemeUtils.colorC2
                            font.family: "Libre"
                            font.pixelSize: 16
                            maximumLineCount: 10
                            companion: root.sentenceCompanion
                            onWordTapped: word => root.sentenceWordTapped(word)
                            onWordActivated: word => root.sentenceWordActivated(word)
                        }

                        Text {
                            objectName: "sentenceChinese"
                            Layout.fillWidth: true
                            text: parent.modelData.cn
                            // Fainter than the German, at 4.5:1 or more in both modes.
                            color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 185)
                            font.pixelSize: 13
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }

                // The toggles are made only for a block that has one.
                Loader {
                    id: lessToggle
                    Layout.alignment: Qt.AlignRight
                    active: root.collapsible && root.expanded
                    visible: active
                    sourceComponent: ToggleLabel {
                        objectName: "lessToggle"
                        text: S.less
                        pointsUp: true
                        onActivated: root.toggle()
                    }
                }
            }
        }
    }
}
