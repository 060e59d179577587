import QtQuick
import QtQuick.Controls
import OrvaneDict

// Draws the ToastLayer above the page stack: popups, then the loading overlay, then toasts on
// top. Where nothing is shown, taps pass through to the page.
//
// A popup that holds the page also holds the keyboard: its content takes the focus when it opens,
// Tab stays inside it, and when it closes the focus returns to where it was. When that control has
// gone (a removed row) the focus goes to the nearest one that is left: the current row of the
// list that held it, else the page's `defaultFocusItem`.
Item {
    id: root

    // The page on top, whose `defaultFocusItem` takes the focus when nothing nearer is left.
    property Item currentPage: null

    // The views that services open by name: they draw a model of theirs without knowing the file.
    readonly property var views: ({ prompt: promptView })
    Component {
        id: promptView
        PromptView {}
    }

    // The open popups that hold the page, oldest first.
    property var holdingPopups: []

    function contains(ancestor, item) {
        for (let it = item; it; it = it.parent) {
            if (it === ancestor)
                return true
        }
        return false
    }

    // Focuses the first control inside `card`, unless the content already focused one itself.
    function focusInto(card) {
        const current = root.Window.activeFocusItem
        if (current && root.contains(card, current))
            return
        const first = card.nextItemInFocusChain(true)
        if (first && root.contains(card, first))
            first.forceActiveFocus(Qt.TabFocusReason)
        else
            card.forceActiveFocus(Qt.OtherFocusReason)
    }

    // Where Tab from the last control of `card` should go: back to its first.
    function lastInside(card) {
        let last = null
        let it = card.nextItemInFocusChain(true)
        for (let guard = 0; it && root.contains(card, it) && it !== last && guard < 200; ++guard) {
            last = it
            it = it.nextItemInFocusChain(true)
        }
        return last
    }

    function topHoldingPopup() {
        return root.holdingPopups.length > 0 ? root.holdingPopups[root.holdingPopups.length - 1] : null
    }

    // The focus went to something below the overlay (the page stack) while a popup holds the page:
    // Tab left the popup's last control or Shift+Tab its first. It wraps around inside.
    function keepFocusInside() {
        const popup = root.topHoldingPopup()
        const current = root.Window.activeFocusItem
        if (!popup || !current || root.contains(popup, current))
            return
        let below = current
        while (below && below.parent !== root.parent)
            below = below.parent
        if (!below || below === root || below.z >= root.z)
            return
        const card = popup.card
        const last = root.lastInside(card)
        if (!last)
            card.forceActiveFocus(Qt.OtherFocusReason)
        else if (popup.lastFocused === last)
            card.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        else
            last.forceActiveFocus(Qt.BacktabFocusReason)
    }

    // Whether `item` is a shown control of the window outside the overlay, and not the
    // overlay's own dying content or the window's bare content item.
    function isPlaceForFocus(item) {
        return item && item.visible && item !== root.Window.contentItem
            && root.contains(root.Window.contentItem, item) && !root.contains(root, item)
    }

    // Where the focus goes back to when a popup closes: the control that had it when the popup
    // opened, its ancestors (nearest first) for when it has gone, and the page it was on.
    function returnPoint() {
        const current = root.Window.activeFocusItem
        if (!root.isPlaceForFocus(current) || root.contains(current, root))
            return root.handOver
        const chain = []
        for (let it = current.parent; it && it !== root.Window.contentItem; it = it.parent)
            chain.push(it)
        return { item: current, chain: chain, depth: Navigator.depth }
    }

    // A popup opened from a closing one (a menu entry that asks for confirmation) inherits the
    // closing one's return point.
    property var handOver: null

    // Whether the focus has nowhere to be: on nothing, on the overlay's dying content, or fallen
    // back to a container (a focus scope of the window or of the page) when its item went away.
    function focusIsLost(point) {
        const current = root.Window.activeFocusItem
        if (!current || !current.visible || root.contains(root, current) || root.contains(current, root))
            return true
        return point !== null && point.chain.indexOf(current) >= 0
    }

    function pageDefault() {
        return root.currentPage ? root.currentPage.defaultFocusItem || null : null
    }

    // The control that takes the focus back: the one that had it while it is still a shown,
    // enabled Tab stop (a button the popup's action disabled is none), else the nearest list left
    // of its ancestors (which hands it to its current row), else the page's default.
    function returnTarget(point) {
        if (!point)
            return root.pageDefault()
        const item = point.item
        if (item && root.isPlaceForFocus(item) && item.enabled && item.activeFocusOnTab)
            return item
        for (const ancestor of point.chain) {
            if (!ancestor || !root.isPlaceForFocus(ancestor))
                continue
            const isList = ancestor.currentItem !== undefined && ancestor.count !== undefined
            if (isList && ancestor.count > 0)
                return ancestor
            if (ancestor === root.currentPage)
                break
        }
        return root.pageDefault()
    }

    // After a popup closed: its focus goes to the popup still open above the page, else back to
    // where it came from on the same page.
    function restoreFocus() {
        const point = root.handOver
        root.handOver = null
        const popup = root.topHoldingPopup()
        if (popup) {
            root.focusInto(popup.card)
            return
        }
        if (!root.focusIsLost(point))
            return
        if (point && point.depth !== Navigator.depth)
            return
        const target = root.returnTarget(point)
        if (target && root.isPlaceForFocus(target))
            target.forceActiveFocus(Qt.OtherFocusReason)
    }

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const popup = root.topHoldingPopup()
            const current = root.Window.activeFocusItem
            if (!popup || !current)
                return
            if (root.contains(popup.card, current))
                popup.lastFocused = current
            else
                root.keepFocusInside()
        }
    }

    Connections {
        target: ToastLayer
        function onPopupClosed(id) {
            const closing = root.holdingPopups.filter(p => p.entryId === id)
            if (closing.length === 0)
                return
            root.holdingPopups = root.holdingPopups.filter(p => p.entryId !== id)
            root.handOver = closing[0].previousFocus
            Qt.callLater(root.restoreFocus)
        }
    }

    Repeater {
        model: ToastLayer.popupModel

        delegate: Item {
            id: popup
            required property int entryId
            required property var entry
            readonly property alias card: card
            // Where the focus was before this popup opened (see returnPoint), and the last
            // control inside that had it.
            property var previousFocus: null
            property var lastFocused: null
            objectName: "popup"
            width: root.width
            height: root.height

            Component.onCompleted: {
                if (popup.entry.tapThrough)
                    return
                popup.previousFocus = root.returnPoint()
                root.holdingPopups = root.holdingPopups.concat([popup])
            }

            Rectangle {
                objectName: "popupBackground"
                anchors.fill: parent
                color: popup.entry.backgroundColor
            }

            // Swallows taps so that they do not reach the page, unless the popup lets them.
            MouseArea {
                objectName: "popupBackgroundArea"
                anchors.fill: parent
                enabled: !popup.entry.tapThrough
                acceptedButtons: Qt.AllButtons
                onClicked: ToastLayer.tapPopupBackground(popup.entryId)
                onWheel: wheel => wheel.accepted = true
            }

            // Tap-through: the press is reported and then handed on to the page below.
            MouseArea {
                anchors.fill: parent
                enabled: popup.entry.tapThrough
                onPressed: mouse => {
                    mouse.accepted = false;
                    ToastLayer.tapPopupBackground(popup.entryId);
                }
            }

            Item {
                id: card
                width: content.width
                height: content.height
                readonly property point position: ToastLayer.contentPosition(
                    popup.entryId, Qt.size(width, height), Qt.size(root.width, root.height))
                x: position.x
                y: position.y

                // Taps on the card's own blank parts are not taps on the background.
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.AllButtons
                }

                // A page's component or a named view is built here with its properties; a file
                // goes through the loader.
                Item {
                    id: content
                    objectName: "popupContent"
                    property Item item: null
                    width: item ? item.width : 0
                    height: item ? item.height : 0

                    Loader {
                        id: loader
                        onLoaded: content.shown(item)
                    }

                    function shown(item) {
                        content.item = item
                        if ("popupId" in item)
                            item.popupId = popup.entryId;
                        if (!popup.entry.tapThrough)
                            root.focusInto(card)
                    }

                    Component.onCompleted: {
                        const component = popup.entry.component || root.views[popup.entry.view]
                        if (!component) {
                            loader.setSource(popup.entry.source, popup.entry.properties)
                            return
                        }
                        const made = component.createObject(content, popup.entry.properties)
                        if (made)
                            content.shown(made)
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "loadingOverlay"
        anchors.fill: parent
        visible: ToastLayer.loadingCount > 0
        color: Qt.rgba(0, 0, 0, 0.26)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }

        // Built only while the overlay shows, so the start does not load the spinner's style.
        Loader {
            anchors.centerIn: parent
            active: parent.visible
            sourceComponent: BusyIndicator {
                objectName: "loadingSpinner"
                running: true
                Accessible.name: S.loading
            }
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        width: Math.min(root.width - 48, 480)
        spacing: 8

        Repeater {
            model: ToastLayer.toastModel

            delegate: Rectangle {
                id: toast
                required property int entryId
                required property var entry

                objectName: "toast"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(label.implicitWidth + 32, parent.width)
                height: label.implicitHeight + 20
                radius: 8
                // Dark toasts would vanish on the black pages of dark mode; there they are light.
                color: ThemeUtils.isDark ? ThemeUtils.greyColor(900) : Qt.rgba(0, 0, 0, 0.8)

                Accessible.role: Accessible.AlertMessage
                Accessible.name: toast.entry.text
                Accessible.onPressAction: ToastLayer.tapToast(toast.entryId)

                Text {
                    id: label
                    objectName: "toastText"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, toast.parent.width - 32)
                    text: toast.entry.text
                    color: ThemeUtils.isDark ? ThemeUtils.greyColor(0) : "white"
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: ToastLayer.tapToast(toast.entryId)
                }
            }
        }
    }
}
