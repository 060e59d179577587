import QtQuick
import QtQuick.Layouts
import OrvaneDict

// The related entries under a faint rule: each German text, and its Chinese one when there is
// one, opens that entry's word page.
ColumnLayout {
    id: root

    property var entries: []
    signal entryTapped(int index)

    objectName: "relatedWords"
    spacing: 8

    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 16
        height: 1
        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 25)
    }

    Text {
        text: S.related_words
        color: ThemeUtils.colorC4
        font.pixelSize: 16
        font.weight: Font.DemiBold
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Flow {
        Layout.fillWidth: true
        spacing: 6

        Repeater {
            model: root.entries

            delegate: Row {
                id: entry
                required property var modelData
                required property int index

                spacing: 4

                // On the German word's baseline: the fonts differ, so tops do not line up.
                Text {
                    objectName: "relatedSeparator"
                    visible: entry.index > 0
                    y: german.y + german.baselineOffset - baselineOffset
                    text: ";"
                    color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 120)
                    font.pixelSize: 15
                    Accessible.ignored: true
                }

                TapButton {
                    objectName: "relatedEntry"
                    implicitWidth: texts.implicitWidth
                    implicitHeight: texts.implicitHeight
                    focusRadius: 3
                    Accessible.name: entry.modelData.de
                    onActivated: root.entryTapped(entry.index)

                    Row {
                        id: texts
                        spacing: 4

                        Text {
                            id: german
                            objectName: "relatedGerman"
                            text: entry.modelData.de
                            color: ThemeUtils.colorC4
                            font.family: "Libre"
                            font.pixelSize: 16
                            font.underline: true
                            Accessible.ignored: true
                        }

                        Text {
                            objectName: "relatedChinese"
                            visible: entry.modelData.cn.length > 0
                            width: Math.min(implicitWidth, Math.max(40, root.width - 120))
                            text: entry.modelData.cn
                            color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 150)
                            font.pixelSize: 13
                            elide: Text.ElideRight
                            anchors.baseline: german.baseline
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
