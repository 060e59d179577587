import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Layouts
import OrvaneDict

// The first page: logo, account and wordbook buttons, the search-bar look-alike and the lookup
// history. Its rules live in HomeViewModel.
Page {
    id: page
    objectName: "HomePage"

    readonly property alias viewModel: vm
    // Where the keyboard starts when nothing on the page has it (after the consent dialog).
    readonly property Item defaultFocusItem: searchBar
    // The whole page height; the system's safe area is part of it.
    readonly property real pageHeight: height
    readonly property real safeTop: 0
    readonly property real headerHeight: 0.606 * pageHeight
    readonly property real collapsedHeight: 56

    background: Rectangle { color: ThemeUtils.colorC0 }

    HomeViewModel {
        id: vm
        onScrollRequested: (offset, durationMs) => {
            scrollAnimation.stop()
            if (durationMs <= 0) {
                flick.contentY = offset
                return
            }
            scrollAnimation.to = offset
            scrollAnimation.duration = durationMs
            scrollAnimation.start()
        }
    }

    // The consent dialog the view model asks for, one at a time over the dimmed page; only its
    // own buttons close it.
    Component {
        id: termsDialog
        TermsDialog { viewModel: vm }
    }
    Component {
        id: secondTermsDialog
        SecondTermsDialog { viewModel: vm }
    }
    QtObject {
        id: consent
        property int popupId: 0
        property int shown: HomeViewModel.NoConsentDialog

        function close() {
            const open = consent.popupId
            consent.popupId = 0
            if (open)
                ToastLayer.closePopup(open)
        }

        function follow() {
            if (consent.shown === vm.consentDialog)
                return
            consent.close()
            consent.shown = vm.consentDialog
            if (consent.shown === HomeViewModel.NoConsentDialog)
                return
            consent.popupId = ToastLayer.open(
                consent.shown === HomeViewModel.TermsConsentDialog ? termsDialog : secondTermsDialog, {},
                { backgroundColor: Qt.rgba(0, 0, 0, 100 / 255), closeOnBackgroundTap: false,
                  group: ToastLayer.dialogGroup })
        }
    }
    Connections {
        target: vm
        function onConsentDialogChanged() { consent.follow() }
    }
    Connections {
        target: ToastLayer
        function onPopupClosed(id) {
            if (id !== consent.popupId)
                return
            consent.popupId = 0
            const closed = consent.shown
            consent.shown = HomeViewModel.NoConsentDialog
            vm.consentDialogClosed(closed)
        }
    }
    Component.onCompleted: consent.follow()
    Component.onDestruction: consent.close()

    // The content stands 20 from the page's sides; the flick clips 4 further out, where the
    // focus rings of the history rows lie.
    readonly property real ringRoom: 4

    Flickable {
        id: flick
        objectName: "homeScroll"
        anchors.fill: parent
        anchors.leftMargin: 20 - page.ringRoom
        anchors.rightMargin: 20 - page.ringRoom
        anchors.topMargin: 5 + page.safeTop
        contentWidth: width
        contentHeight: page.headerHeight + body.height
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        onMovementEnded: vm.hideOrShowResultList(true)

        NumberAnimation {
            id: scrollAnimation
            target: flick
            property: "contentY"
            easing.type: Easing.InOutQuad
        }

        // Pinned: it stays at the top and shrinks to its toolbar as the page scrolls up.
        Item {
            id: header
            objectName: "homeHeader"
            y: Math.max(0, flick.contentY)
            z: 2
            width: flick.width
            height: Math.max(page.collapsedHeight, page.headerHeight - Math.max(0, flick.contentY))
            clip: true

            Rectangle {
                anchors.fill: parent
                color: ThemeUtils.colorC0
            }

            HomeHeader {
                id: homeHeader
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: page.ringRoom
                anchors.rightMargin: page.ringRoom
                anchors.top: parent.top
                hasUser: vm.hasUser
                onAccountTapped: vm.tapAccount()
            }

            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: page.ringRoom
                anchors.rightMargin: page.ringRoom
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                spacing: 12

                WordBookButton {
                    objectName: "homeWordbookButton"
                    Layout.alignment: Qt.AlignRight
                    onTap: vm.tapWordbooks()
                }

                FakedSearchBar {
                    id: searchBar
                    objectName: "homeSearchBar"
                    Layout.fillWidth: true
                    onTap: vm.tapSearchBar(page.pageHeight)
                }
            }
        }

        Item {
            id: body
            x: page.ringRoom
            y: page.headerHeight
            width: flick.width - 2 * page.ringRoom
            height: Math.max(0.382 * page.pageHeight - page.safeTop, history.implicitHeight + brand.height + 16)

            ColumnLayout {
                id: history
                objectName: "homeHistory"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                visible: historyList.count > 0
                spacing: 6

                Row {
                    spacing: 0
                    IconImage {
                        source: "qrc:/assets/images/history.svg"
                        sourceSize: Qt.size(16, 16)
                        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 150)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        text: " " + S.history_records
                        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 150)
                        font.pixelSize: 13
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.role: Accessible.Heading
                        Accessible.name: S.history_records
                    }
                }

                ListView {
                    id: historyList
                    objectName: "homeHistoryList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    interactive: false
                    model: vm.history
                    // The newest row comes in above the others: a screen reader reads them as
                    // they are drawn.
                    ReadingOrder { target: historyList.contentItem }
                    // One stop for the keyboard: Up and Down move, Enter or Space opens.
                    activeFocusOnTab: count > 0
                    keyNavigationEnabled: true
                    highlightMoveDuration: 0
                    highlight: Item {
                        z: 2
                        // Beside the row (the page leaves room for it), inside it above and below.
                        FocusFrame {
                            active: historyList.activeFocus
                            verticalOffset: 0
                            radius: 4
                        }
                    }
                    Keys.onReturnPressed: historyList.openCurrent()
                    Keys.onEnterPressed: historyList.openCurrent()
                    Keys.onSpacePressed: event => { if (!event.isAutoRepeat) historyList.openCurrent() }
                    onActiveFocusChanged: {
                        if (activeFocus && (currentIndex < 0 || currentIndex >= count))
                            currentIndex = 0
                    }
                    // A lookup puts its row on top; the list would keep its current row where it
                    // moved to, and Tab would enter the history in its middle.
                    Connections {
                        target: vm.history
                        function onRowsInserted() { Qt.callLater(historyList.toTop) }
                        function onRowsRemoved() { Qt.callLater(historyList.toTop) }
                        function onModelReset() { Qt.callLater(historyList.toTop) }
                    }
                    function toTop() {
                        if (!historyList.activeFocus)
                            historyList.currentIndex = 0
                    }
                    function openCurrent() {
                        if (currentIndex >= 0 && currentIndex < count)
                            vm.tapHistoryRow(currentIndex)
                    }
                    delegate: HomeLookupRecordCell {
                        required property int index
                        width: ListView.view.width
                        onTap: vm.tapHistoryRow(index)
                    }
                }
            }

            Image {
                id: brand
                objectName: "homeBrandImage"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/assets/images/rirodevorudov.svg"
                sourceSize.width: Math.min(360, body.width)
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }
        }
    }
}
