import QtQuick
import OrvaneDict

// One row of a small popup menu: an icon and a title. Up and Down move to the menu's other rows.
FocusRow {
    id: root

    property string icon
    property string title
    signal tap()
    readonly property bool isMenuCell: true
    // A faint row fades its icon and title, not its focus ring.
    property real contentOpacity: 1

    // From the title's whole width, not the elided one, so that a card sizes to its rows.
    implicitWidth: Math.max(80, 12 + 14 + row.spacing + titleText.implicitWidth + 12)
    implicitHeight: 40

    Accessible.role: Accessible.MenuItem
    Accessible.name: root.title
    Accessible.onPressAction: root.tap()
    onActivated: root.tap()
    Keys.onUpPressed: root.moveFocus(false)
    Keys.onDownPressed: root.moveFocus(true)

    function moveFocus(forward) {
        const next = root.nextItemInFocusChain(forward)
        if (next && next.isMenuCell === true)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: 12
        spacing: 8
        opacity: root.contentOpacity
        WordbookIcon { name: root.icon; size: 14; anchors.verticalCenter: parent.verticalCenter }
        Text {
            id: titleText
            // A long wordbook name elides in a narrow card.
            width: Math.max(0, Math.min(implicitWidth, root.width - row.x - 12 - row.spacing - 14))
            elide: Text.ElideRight
            text: root.title
            color: ThemeUtils.colorC4
            font.pixelSize: 14
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.tap()
    }
}
