import QtQuick
import QtQuick.Layouts
import OrvaneDict

// One part of speech of the word page: form chips, tags, marks and explanations.
ColumnLayout {
    id: root

    required property int index
    required property var chips
    required property string kindTag
    required property bool noncountable
    required property string plural
    required property string perfectHS
    required property var marks
    required property var explanations
    property WordPageViewModel viewModel
    // The popup a sentence word opened, while it shows.
    property Item companion: null

    objectName: "posSection"
    spacing: 10

    Flow {
        objectName: "formChips"
        Layout.fillWidth: true
        Layout.topMargin: 12
        visible: root.chips.length > 0
        spacing: 8

        Repeater {
            model: root.chips
            delegate: ChipButton {
                required property var modelData
                required property int index
                title: modelData.title
                onTap: root.viewModel.openForms(root.index, index)
            }
        }
    }

    Flow {
        objectName: "tagRow"
        Layout.fillWidth: true
        Layout.topMargin: root.chips.length > 0 ? 0 : 12
        spacing: 6
        visible: root.kindTag.length > 0 || root.noncountable || root.plural.length > 0
                 || root.perfectHS.length > 0

        TagWidget {
            objectName: "kindTag"
            visible: root.kindTag.length > 0
            text: root.kindTag
            fontSize: 13
        }

        // The rarer tags are made only for a part of speech that has them.
        Repeater {
            model: root.noncountable ? 1 : 0
            delegate: TagWidget {
                objectName: "noncountableTag"
                text: S.noncountable
                fontSize: 13
            }
        }

        Repeater {
            model: root.plural.length > 0 ? 1 : 0
            delegate: Rectangle {
                objectName: "pluralBox"
                color: ThemeUtils.colorC0Light
                radius: 2
                width: pluralRow.implicitWidth + 16
                height: pluralRow.implicitHeight + 4

                Row {
                    id: pluralRow
                    x: 8
                    y: 2
                    spacing: 4
                    Text {
                        text: S.plural
                        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 153)
                        font.pixelSize: 13
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    SelectableLabel {
                        objectName: "pluralText"
                        text: root.plural
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }

        Repeater {
            model: root.perfectHS.length > 0 ? 1 : 0
            delegate: TagWidget {
                objectName: "perfectTag"
                text: root.perfectHS
                fontSize: 13
            }
        }
    }

    Flow {
        objectName: "marks"
        Layout.fillWidth: true
        visible: root.marks.length > 0
        spacing: 6
        Repeater {
            model: root.marks
            delegate: TagWidget {
                required property string modelData
                text: modelData
            }
        }
    }

    // By count: a block keeps its items, and the keyboard focus on its toggle, when one of the
    // explanations opens or closes.
    Repeater {
        model: root.explanations.length
        delegate: ExplainBlock {
            required property int index
            Layout.fillWidth: true
            width: root.width
            explanation: root.explanations[index]
            onExplanationWordTapped: word => root.viewModel.tapExplanationWord(word)
            sentenceCompanion: root.companion
            onSentenceWordTapped: word => root.viewModel.tapSentenceWord(word)
            onSentenceWordActivated: word => root.viewModel.activateSentenceWord(word)
            onExpandedChangeRequested: expanded => root.viewModel.setExplanationExpanded(root.index, index, expanded)
        }
    }
}
