import QtQuick
import OrvaneDict

// The card that offers the word page of a word tapped in an example sentence. The keyboard
// reaches it with Tab from the word that opened it; Enter opens the word page, Tab and Shift+Tab
// go back to the sentence.
Rectangle {
    id: root

    property string word
    property string label
    property var viewModel
    // The word item that had the keyboard focus when the card opened, and the page that shows it
    // (it learns the card through `searchWordCard`).
    property Item origin: null
    property Item owner: null
    property int popupId: 0

    // Closing with the keyboard's focus (Escape, its time up): the focus goes back to the word.
    onActiveFocusChanged: {
        if (!activeFocus && root.owner && !ToastLayer.isPopupOpen(root.popupId))
            Qt.callLater(root.owner.returnFocus, root.origin)
    }

    Component.onCompleted: if (root.owner) root.owner.searchWordCard = root
    Component.onDestruction: if (root.owner && root.owner.searchWordCard === root) root.owner.searchWordCard = null

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 16
    radius: 6
    color: ThemeUtils.colorC4

    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.focusable: true
    Accessible.focused: root.activeFocus
    Accessible.onPressAction: root.open()

    Keys.onReturnPressed: root.open()
    Keys.onEnterPressed: root.open()
    Keys.onSpacePressed: event => { if (!event.isAutoRepeat) root.open() }
    Keys.onTabPressed: {
        const next = root.origin ? root.origin.nextItemInFocusChain(true) : null
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onBacktabPressed: if (root.origin) root.origin.forceActiveFocus(Qt.BacktabFocusReason)

    FocusFrame {}

    function open() {
        if (root.viewModel)
            root.viewModel.openSearchWord(root.word)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        Canvas {
            id: searchIcon
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            // greyColor() is a call: isDark makes the binding follow a light/dark switch.
            readonly property color tint: (ThemeUtils.isDark, ThemeUtils.greyColor(0))
            onTintChanged: requestPaint()
            Accessible.ignored: true
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = tint
                ctx.lineWidth = 2
                ctx.lineCap = "round"
                ctx.beginPath()
                ctx.arc(7, 7, 5, 0, 2 * Math.PI)
                ctx.moveTo(10.8, 10.8)
                ctx.lineTo(14.5, 14.5)
                ctx.stroke()
            }
        }

        Text {
            objectName: "searchWordLabel"
            text: root.label
            color: (ThemeUtils.isDark, ThemeUtils.greyColor(0))
            font.pixelSize: 14
            font.weight: Font.Medium
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }

        Canvas {
            width: 12
            height: 12
            anchors.verticalCenter: parent.verticalCenter
            readonly property color tint: (ThemeUtils.isDark, ThemeUtils.withAlpha(ThemeUtils.greyColor(0), 200))
            onTintChanged: requestPaint()
            Accessible.ignored: true
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = tint
                ctx.lineWidth = 1.8
                ctx.lineCap = "round"
                ctx.beginPath()
                ctx.moveTo(4, 2)
                ctx.lineTo(8, 6)
                ctx.lineTo(4, 10)
                ctx.stroke()
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.open()
    }
}
