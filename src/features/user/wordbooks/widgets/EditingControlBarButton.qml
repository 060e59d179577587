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
    // (A wrapped Text reports its wrapped width as implicit; the metrics keep the whole one.)
    readonly property real labelWidth: Math.ceil(metrics.advanceWidth(root.label))
    readonly property real contentWidth: glyph.width + iconGap + labelWidth

    implicitWidth: contentWidth + 2 * sidePadding
    // A layout keeps a button that does not fill at its preferred width; this one may shrink,
    // its label wrapping to a second line between words (German labels are long), but never grow.
    Layout.fillWidth: true
    Layout.preferredWidth: implicitWidth
    Layout.maximumWidth: implicitWidth
    Layout.minimumWidth: glyph.width + iconGap + 2 * sidePadding
        + Math.max(...root.label.split(" ").map(word => metrics.advanceWidth(word))) + 1
    implicitHeight: 40
    opacity: root.enabledAction ? 1 : 0.5
    activeFocusOnTab: root.enabledAction || activeFocus
    ringColor: ThemeUtils.greyColor(0)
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
    FontMetrics {
        id: metrics
        font: label.font
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.enabledAction
        onClicked: root.tap()
    }
}
