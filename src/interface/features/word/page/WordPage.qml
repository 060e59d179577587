import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// One dictionary entry in full. Every rule lives in WordPageViewModel.
Page {
    id: page

    property var word
    property var from

    objectName: "WordPage"
    padding: 0

    WordPageViewModel {
        id: vm
        word: page.word
        from: page.from === undefined ? null : page.from
    }
    property alias viewModel: vm

    Component.onDestruction: vm.dispose()

    // Near the page's top right, over the page; taps around it reach the page, and back closes
    // it before it leaves the page.
    Component {
        id: searchWordPopup
        SearchWordToast { viewModel: vm }
    }
    // The card of the popup that shows, while it does (the sentences' Tab leads to it).
    property Item searchWordCard: null
    property int searchWordPopupId: 0
    Connections {
        target: vm
        function onSearchWordRequested(word, label) {
            // The word that had the keyboard: the card leads back to it.
            const focused = page.Window.activeFocusItem
            const origin = focused && focused.objectName === "tapableWord" ? focused : null
            const left = page.mapToItem(null, 0, 0).x
            const right = left + page.width
            page.searchWordPopupId = ToastLayer.open(
                searchWordPopup, { word: word, label: label, origin: origin, owner: page },
                { tapThrough: true, closeOnPageChange: true, closeOnBack: true, group: vm.searchWordGroup,
                  durationMs: vm.searchWordPopupMs, anchor: Qt.rect(right - 120, 40, 0, 0),
                  column: Qt.rect(left, 0, page.width, page.height) })
            vm.searchWordPopupShown(word)
        }
    }
    Connections {
        target: ToastLayer
        function onPopupClosed(id) {
            if (id !== page.searchWordPopupId)
                return
            page.searchWordPopupId = 0
            vm.searchWordPopupClosed()
        }
    }
    // The card closed under the keyboard's focus: the focus goes back to the word, unless it
    // has found a place on the page since.
    function returnFocus(origin) {
        let inside = false
        for (let it = page.Window.activeFocusItem; it && !inside; it = it.parent)
            inside = it === page
        if (origin && origin.visible && !inside)
            origin.forceActiveFocus(Qt.OtherFocusReason)
    }

    header: Item {
        implicitHeight: 56

        BackButton {
            x: 4
            anchors.verticalCenter: parent.verticalCenter
        }

        WordbookSlot {
            objectName: "wordbookSlot"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            height: 32
            word: vm.word
        }
    }

    // One column built whole rather than a lazy list: Tab walks the controls in reading order
    // and reaches every one of them.
    FocusFlickable {
        id: list
        objectName: "wordPageList"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 20
        boundsBehavior: Flickable.StopAtBounds
        // From the page rather than from the list, which takes its size a layout pass later:
        // the blocks are laid out at their width once instead of at a few passing ones.
        readonly property real contentColumnWidth: page.availableWidth - 48

        ColumnLayout {
            id: column
            x: 24
            width: list.contentColumnWidth
            spacing: 4

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    SelectableLabel {
                        objectName: "headword"
                        Layout.fillWidth: true
                        text: vm.headword
                        font.family: "Libre"
                        font.pixelSize: 34
                        font.bold: true
                        wrapMode: TextEdit.Wrap
                    }

                    Rectangle {
                        objectName: "levelBadge"
                        visible: vm.level.length > 0
                        Layout.alignment: Qt.AlignVCenter
                        radius: 4
                        color: ThemeUtils.colorC0Light
                        implicitWidth: levelText.implicitWidth + 12
                        implicitHeight: levelText.implicitHeight + 6
                        Text {
                            id: levelText
                            anchors.centerIn: parent
                            text: vm.level + " " + S.vocabulary
                            color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 180)
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }

                Text {
                    objectName: "displayLine"
                    Layout.fillWidth: true
                    text: vm.displayLine
                    color: ThemeUtils.colorC2
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                RowLayout {
                    objectName: "pronunciationRow"
                    visible: vm.showsPronunciationRow
                    spacing: 8

                    Text {
                        objectName: "pronunciation"
                        visible: vm.pronunciation.length > 0
                        text: vm.pronunciation
                        color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 180)
                        font.pixelSize: 16
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }

                    TapButton {
                        objectName: "audioButton"
                        visible: vm.hasAudio && !vm.loadingTTS
                        implicitWidth: 32
                        implicitHeight: 32
                        focusRadius: 16
                        Accessible.name: vm.pronunciation.length > 0 ? vm.pronunciation : vm.headword
                        onActivated: vm.playAudio()
                        WaveIcon {
                            anchors.centerIn: parent
                            Accessible.ignored: true
                        }
                    }

                    Text {
                        objectName: "audioLoading"
                        visible: vm.hasAudio && vm.loadingTTS
                        text: S.loading
                        color: ThemeUtils.colorC2
                        font.pixelSize: 13
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                SkeletonBlock {
                    visible: vm.isLoading
                    width: 60
                    Layout.topMargin: 8
                }

                Text {
                    objectName: "wordNotFound"
                    visible: vm.notFound
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    text: S.cannot_find_word
                    color: ThemeUtils.colorC2
                    font.pixelSize: 15
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                // The details could not be had: the entry stays as it was given, with a way to
                // ask again without leaving the page.
                TapButton {
                    objectName: "retryDetails"
                    visible: vm.detailsFailed
                    Layout.topMargin: 8
                    // The text lines up with the lines above; the button's room lies around it.
                    Layout.leftMargin: -4
                    implicitWidth: retryText.implicitWidth + 8
                    implicitHeight: retryText.implicitHeight + 8
                    Accessible.name: S.try_again
                    onActivated: vm.retryDetails()
                    Text {
                        id: retryText
                        anchors.centerIn: parent
                        text: S.try_again
                        color: ThemeUtils.colorC2
                        font.pixelSize: 15
                        font.underline: true
                        Accessible.ignored: true
                    }
                }
            }

            Repeater {
                model: vm.sections
                delegate: PosSection {
                    Layout.fillWidth: true
                    companion: page.searchWordCard
                    // The column's width from the start, before its first layout pass.
                    width: column.width
                    viewModel: vm
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                RelatedWords {
                    Layout.fillWidth: true
                    visible: entries.length > 0
                    entries: vm.relatedWords
                    onEntryTapped: index => vm.openRelatedWord(index)
                }

                Repeater {
                    model: vm.isLoading ? [60, 90, 60] : []
                    delegate: SkeletonBlock {
                        required property int modelData
                        width: modelData
                        Layout.topMargin: 4
                    }
                }
            }
        }
    }
}
