import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// The search page: the field, and one list of recent lookups or results. Its rules live in
// SearchPageState.
Page {
    id: page
    objectName: "SearchPage"

    readonly property alias pageState: searchState
    readonly property alias field: field

    background: Rectangle { color: ThemeUtils.colorC0 }

    SearchPageState {
        id: searchState
        onFieldTextChanged: {
            if (field.text !== searchState.fieldText)
                field.text = searchState.fieldText
        }
    }

    FontMetrics {
        id: fieldMetrics
        font: field.font
    }

    StackView.onActivated: field.forceActiveFocus()
    Component.onCompleted: field.forceActiveFocus()

    // The rows stand 12 and 16 from the page's sides; the list clips 4 further out, where their
    // focus rings lie.
    readonly property real ringRoom: 4

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 12 - page.ringRoom
        anchors.rightMargin: 16 - page.ringRoom
        anchors.topMargin: 8
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: page.ringRoom
            Layout.rightMargin: page.ringRoom
            spacing: 6

            BackButton {
                id: backButton
                objectName: "searchBackButton"
                Layout.alignment: Qt.AlignTop
                action: () => searchState.goBack()
            }

            ScrollView {
                id: fieldScroll
                objectName: "searchFieldScroll"
                Layout.fillWidth: true
                // The field grows with its text up to ten lines, then scrolls.
                readonly property real lineHeight: fieldMetrics.lineSpacing
                Layout.preferredHeight: Math.min(field.implicitHeight,
                                                 10 * lineHeight + field.topPadding + field.bottomPadding)
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                contentWidth: availableWidth

                TextArea {
                    id: field
                    objectName: "search_text_field"
                    wrapMode: TextEdit.Wrap
                    // 4.5:1 on the page in both modes (the dark page leaves little room below the
                    // text colour).
                    placeholderTextColor: ThemeUtils.withAlpha(ThemeUtils.colorC4, ThemeUtils.isDark ? 245 : 175)
                    color: ThemeUtils.colorC4
                    font.family: "Libre"
                    font.pixelSize: 26
                    font.weight: 700
                    rightPadding: clearButton.width + 8
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    Accessible.role: Accessible.EditableText
                    Accessible.name: S.type_words_here
                    // The style's hint keeps to one line and cuts it in a narrow window; this one
                    // wraps, and the field grows with it.
                    implicitHeight: Math.max(contentHeight, hint.visible ? hint.implicitHeight : 0)
                                    + topPadding + bottomPadding
                    Text {
                        id: hint
                        objectName: "searchFieldHint"
                        x: field.leftPadding
                        y: field.topPadding
                        width: field.width - field.leftPadding - field.rightPadding
                        visible: field.length === 0 && field.preeditText.length === 0
                        text: S.type_words_here
                        wrapMode: Text.Wrap
                        font: field.font
                        color: field.placeholderTextColor
                        Accessible.ignored: true
                    }

                    onTextChanged: {
                        if (field.text !== searchState.fieldText)
                            searchState.edit(field.text)
                    }
                    onActiveFocusChanged: {
                        // Not when focus comes back from the edit menu: a paste would be selected.
                        if (activeFocus && focusReason !== Qt.PopupFocusReason)
                            field.selectAll()
                    }
                    // The keyboard's search key submits, and submitting does nothing more.
                    Keys.onReturnPressed: event => event.accepted = true
                    Keys.onEnterPressed: event => event.accepted = true
                    // A lookup holds no tab: Tab moves the focus on, as in any one-line field.
                    Keys.onTabPressed: event => {
                        event.accepted = true
                        field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    }
                    Keys.onBacktabPressed: event => {
                        event.accepted = true
                        field.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    }
                    // Down leaves the field for the rows when the caret is on the field's last line.
                    Keys.onDownPressed: event => {
                        const lastLine = field.positionToRectangle(field.cursorPosition).y
                                         >= field.positionToRectangle(field.length).y
                        if (lastLine && list.count > 0) {
                            event.accepted = true
                            list.enter()
                        } else {
                            event.accepted = false
                        }
                    }

                    selectionColor: ThemeUtils.theme.textSelection
                    selectedTextColor: ThemeUtils.colorC4
                    readonly property alias editMenu: fieldEditMenu
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: fieldEditMenu.popup()
                    }
                    TapHandler {
                        acceptedDevices: PointerDevice.TouchScreen
                        onLongPressed: fieldEditMenu.popup()
                    }
                    FieldEditMenu {
                        id: fieldEditMenu
                        field: field
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "searchResultList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: searchState
            boundsBehavior: Flickable.StopAtBounds
            // Each keystroke replaces the rows: the new ones take over the old delegates.
            reuseItems: true
            // A screen reader reads the rows as they are drawn, not as they were made.
            ReadingOrder { target: list.contentItem }
            onMovementStarted: Navigator.unfocus()
            // The keyboard reaches the rows as one list: Up and Down move between them (Up from
            // the first row returns to the field), Enter or Space opens the current one.
            activeFocusOnTab: count > 0
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            Keys.onUpPressed: event => {
                event.accepted = list.currentIndex <= 0
                if (event.accepted)
                    field.forceActiveFocus(Qt.BacktabFocusReason)
            }
            Keys.onReturnPressed: list.openCurrent()
            Keys.onEnterPressed: list.openCurrent()
            Keys.onSpacePressed: event => { if (!event.isAutoRepeat) list.openCurrent() }
            onActiveFocusChanged: {
                if (activeFocus && (currentIndex < 0 || currentIndex >= count))
                    currentIndex = 0
            }

            function enter() {
                list.currentIndex = 0
                list.forceActiveFocus(Qt.TabFocusReason)
            }

            function openCurrent() {
                const row = list.currentItem
                if (!row || !row.item)
                    return
                if (row.kind === "translate")
                    searchState.tapTranslateRow()
                else
                    row.item.cellModel.tap()
            }
            header: Item {
                width: list.width
                height: searchState.showsRecentLookups && list.count === 0 ? 10 : 0
            }

            delegate: Loader {
                id: rowLoader
                required property int index
                required property string kind
                required property var word
                required property var lookupRecord
                required property string text
                x: page.ringRoom
                width: ListView.view.width - 2 * page.ringRoom
                sourceComponent: kind === "translate" ? translateRow : wordRow
                // A pooled row is only culled; hidden, it leaves the accessibility tree too.
                ListView.onPooled: visible = false
                ListView.onReused: visible = true

                Component {
                    id: wordRow
                    SearchResultWordCell {
                        // The row itself holds the focus the list gives its current row.
                        focus: true
                        word: rowLoader.word
                        lookupRecord: rowLoader.lookupRecord === undefined ? null : rowLoader.lookupRecord
                        opensWordPage: true
                        // The row itself, not the list: the list would hand the focus back to
                        // the chip it last held.
                        focusRow: () => {
                            list.currentIndex = rowLoader.index
                            rowLoader.item.forceActiveFocus(Qt.BacktabFocusReason)
                        }
                    }
                }

                Component {
                    id: translateRow
                    TranslateRow {
                        focus: true
                        text: rowLoader.text
                        onTap: searchState.tapTranslateRow()
                        // As a word row draws its own.
                        FocusFrame {
                            verticalOffset: 0
                            radius: 4
                        }
                    }
                }
            }
        }
    }

    // At the field's end; the label is the Chinese word for "clear" in every language.
    TapButton {
        id: clearButton
        objectName: "searchClearButton"
        parent: fieldScroll
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 8
        width: 32
        height: 32
        z: 2
        Accessible.name: "清空"
        onActivated: {
            searchState.clear()
            field.forceActiveFocus()
        }

        Rectangle {
            anchors.fill: parent
            radius: 6
            color: ThemeUtils.withAlpha(ThemeUtils.colorC4, clearButton.pressed ? 30 : 13)
        }

        Canvas {
            anchors.centerIn: parent
            width: 14
            height: 14
            readonly property color strokeColor: ThemeUtils.withAlpha(ThemeUtils.colorC4, 150)
            onStrokeColorChanged: requestPaint()
            Accessible.ignored: true
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = strokeColor
                ctx.lineWidth = 2
                ctx.beginPath()
                ctx.moveTo(1, 1)
                ctx.lineTo(13, 13)
                ctx.moveTo(13, 1)
                ctx.lineTo(1, 13)
                ctx.stroke()
            }
        }
    }
}
