import QtQuick
import OrvaneDict

// The forms of one branch in two columns: the faint pronoun or article, right-aligned, and the
// form, which wraps between its words when it is wider than formWidth.
Item {
    id: root

    property WordFormNodeListModel nodes
    property real formWidth: 100

    // Each column is as wide as its widest cell.
    readonly property real leadingWidth: {
        let widest = 0
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i)
            if (row)
                widest = Math.max(widest, row.leadingImplicitWidth)
        }
        return widest
    }
    readonly property real formsWidth: {
        let widest = 0
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i)
            if (row)
                widest = Math.max(widest, row.formImplicitWidth)
        }
        return widest
    }
    readonly property real columnGap: leadingWidth > 0 ? 6 : 0

    implicitWidth: leadingWidth + columnGap + formsWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        spacing: 2

        Repeater {
            id: rows
            model: root.nodes

            delegate: Item {
                id: row
                objectName: "formRow"

                required property string leading
                required property string w
                required property bool isObsolete
                required property string accessibleText

                readonly property real leadingImplicitWidth: leadingText.implicitWidth
                readonly property real formImplicitWidth: formCell.implicitWidth

                width: root.implicitWidth
                height: Math.max(leadingText.implicitHeight, formCell.implicitHeight)

                Accessible.role: Accessible.StaticText
                Accessible.name: row.accessibleText

                Text {
                    id: leadingText
                    objectName: "formLeading"
                    width: root.leadingWidth
                    horizontalAlignment: Text.AlignRight
                    text: row.leading
                    font.pixelSize: 14
                    color: ThemeUtils.withAlpha(ThemeUtils.colorC0Light, 128)
                    Accessible.ignored: true
                }

                // One text for the words: it breaks only at the spaces between them.
                Item {
                    id: formCell
                    objectName: "formWords"
                    x: root.leadingWidth + root.columnGap
                    readonly property bool tagBeside: !row.isObsolete
                                                      || (formText.lineCount === 1
                                                          && formText.width + 4 + tagLoader.width <= root.formWidth)
                    implicitWidth: Math.max(formText.width + (row.isObsolete && tagBeside ? 4 + tagLoader.width : 0),
                                            row.isObsolete ? tagLoader.width : 0)
                    implicitHeight: row.isObsolete && !tagBeside ? formText.height + tagLoader.height : formText.height
                    width: implicitWidth
                    height: implicitHeight

                    Text {
                        id: formText
                        objectName: "formText"
                        width: Math.min(implicitWidth, root.formWidth)
                        text: row.w
                        wrapMode: Text.WordWrap
                        font.pixelSize: 14
                        font.weight: 600
                        color: ThemeUtils.colorC0Light
                        Accessible.ignored: true
                    }

                    // Takes the tag's size; nothing is made for a form that is not obsolete.
                    Loader {
                        id: tagLoader
                        active: row.isObsolete
                        sourceComponent: Component {
                            TagWidget {
                                objectName: "obsoleteTag"
                                x: formCell.tagBeside ? formText.width + 4 : 0
                                y: formCell.tagBeside ? (formText.height - height) / 2 : formText.height
                                text: S.obsolete
                                fontSize: 10
                                horizontalPadding: 4
                                verticalPadding: 0
                                color: ThemeUtils.withAlpha(ThemeUtils.colorC0Light, 128)
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
        }
    }
}
