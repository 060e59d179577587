import QtQuick
import QtQuick.Layouts
import OrvaneDict

// One button of the editing bar: an icon and a bold label, at half opacity when disabled. In a
// narrow bar the label elides rather than pushing the next button out.
FocusRow {
    id: root

    property string label
    property string icon
    property bool enabledAction: true
    property real iconGap: 6
    // The space left and right of the content; the bar narrows it when it runs short of room.
    property real sidePadding: 8
    signal tap()

    // The icon and the whole label, without padding.
    // (A wrapped Text reports its wrapped width as implicit; unwrapped copies keep the whole.)
    readonly property real labelWidth: Math.ceil(wholeLabel.implicitWidth)
    readonly property real contentWidth: glyph.width + iconGap + labelWidth

    implicitWidth: contentWidth + 2 * sidePadding
    // The width with the label broken between its words (two lines at most), for a bar that is
    // short of room; a little slack keeps the rendered words whole.
    readonly property real compactWidth: glyph.width + iconGap + 2 * sidePadding + 2
        + Math.ceil(longestWord.implicitWidth)
    property bool compact: false
    Layout.preferredWidth: compact ? Math.min(compactWidth, implicitWidth) : implicitWidth
    implicitHeight: 40
    opacity: root.enabledAction ? 1 : 0.5
    activeFocusOnTab: root.enabledAction || activeFocus
    onActivated: if (root.enabledAction) root.tap()

    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: if (root.enabledAction) root.tap()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.iconGap
        WordbookIcon { id: glyph; name: root.icon; size: 14; color: ThemeUtils.greyColor(0); anchors.verticalCenter: parent.verticalCenter }
        Text {
            id: label
            text: root.label
            width: Math.max(0, Math.min(root.labelWidth, root.width - 2 * root.sidePadding - glyph.width - root.iconGap))
            color: ThemeUtils.greyColor(0)
            font.pixelSize: 12
            font.bold: true
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }
    Text {
        id: wholeLabel
        visible: false
        text: root.label
        font: label.font
        Accessible.ignored: true
    }
    Text {
        id: longestWord
        visible: false
        text: root.label.split(" ").reduce((a, b) => b.length > a.length ? b : a, "")
        font: label.font
        Accessible.ignored: true
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.enabledAction
        onClicked: root.tap()
    }
}
