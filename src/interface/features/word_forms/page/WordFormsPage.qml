import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import OrvaneDict

// The inflected forms of one lexeme: a placeholder until they arrive, then the grouped tables, the
// conditions all shown forms meet, and a filter sheet.
Page {
    id: page
    objectName: "WordFormsPage"

    property var word
    property var wordPos
    property string lex

    readonly property WordFormsPageModel pageModel: WordFormsPageModel {
        repository: WordRepository
        word: page.word
        wordPos: page.wordPos
        lex: page.lex
    }

    padding: 0
    background: null

    header: ToolBar {
        objectName: "titleBar"
        background: null
        height: 56

        BackButton {
            id: backButton
            x: 4
            anchors.verticalCenter: parent.verticalCenter
        }

        Label {
            objectName: "pageTitle"
            anchors.left: backButton.right
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: page.pageModel.title
            font.family: page.pageModel.loaded ? "Libre" : page.font.family
            font.pixelSize: page.pageModel.loaded ? 24 : 20
            font.weight: page.pageModel.loaded ? 700 : 500
            color: ThemeUtils.colorC4
        }
    }

    WordFormsPlaceholder {
        objectName: "formsPlaceholder"
        anchors.fill: parent
        active: !page.pageModel.loaded
    }

    ListView {
        id: list
        objectName: "formsList"
        anchors.fill: parent
        visible: page.pageModel.loaded
        // The title bar is transparent: tables scrolled up must not run over it.
        clip: true
        leftMargin: 16
        rightMargin: 16
        topMargin: 8
        bottomMargin: 88
        spacing: 8
        boundsBehavior: Flickable.DragAndOvershootBounds
        ReadingOrder { target: list.contentItem }

        readonly property real contentAreaWidth: width - leftMargin - rightMargin
        readonly property real formWidth: page.width * 0.26
        readonly property WordFormNodeListModel tables: page.pageModel.tables

        // Bands are the rows of the list; any other top level is one block above the footer.
        model: tables.fillsRow ? tables : null
        // Only the bands in view are made, and the delegates of bands scrolled away serve new ones.
        reuseItems: true
        // Bands up to two screens away are made ahead, asynchronously, in the frames' spare time:
        // a flick then finds them made instead of building a band inside one frame.
        cacheBuffer: Math.max(0, 2 * height)
        delegate: WordFormBand {
            availableWidth: list.contentAreaWidth
            formWidth: list.formWidth
            blockComponent: groupBlock
            bandComponent: bandBlock
            // A band put aside for reuse is only culled, not hidden: its tiles go back into it.
            tileLayer: pooled ? null : tiles
            layerOrigin: Qt.point(x, y)
            property bool pooled: false
            ListView.onPooled: pooled = true
            ListView.onReused: pooled = false
        }

        // Below the bands (they are stacked at 1): every tile is drawn before any text.
        Item {
            id: tiles
            objectName: "tileLayer"
            parent: list.contentItem
            z: -1
        }

        header: WordFormColumns {
            visible: !list.tables.fillsRow && list.tables.count > 0
            height: visible ? implicitHeight : 0
            nodes: visible ? list.tables : null
            availableWidth: list.contentAreaWidth
            formWidth: list.formWidth
            blockComponent: groupBlock
            bandComponent: bandBlock
            tileLayer: tiles
            layerOrigin: Qt.point(x, y)
        }

        footer: Column {
            objectName: "formsFooter"
            width: list.contentAreaWidth
            topPadding: 12
            spacing: 6

            Text {
                objectName: "footerText"
                width: parent.width
                wrapMode: Text.Wrap
                // Keeps its line when there is no condition.
                text: page.pageModel.footerText
                height: Math.max(implicitHeight, fontInfo.pixelSize * 1.2)
                font.pixelSize: 12
                color: (ThemeUtils.isDark, ThemeUtils.greyColor(600))
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            WrapRow {
                maxWidth: parent.width
                spacing: 6
                lineSpacing: 6

                Repeater {
                    model: page.pageModel.footerChips
                    WordFormFilterChip {
                        objectName: "footerChip"
                        required category
                        required selected
                        color: ThemeUtils.colorC0Light
                        onTap: page.pageModel.openFilterSheet()
                        // Below the tables: the keyboard brings them into view.
                        onActiveFocusChanged: if (activeFocus) list.positionViewAtEnd()
                    }
                }
            }
        }
    }

    // The groups below the top level; each takes its room and its tile layer from its level.
    Component {
        id: groupBlock
        WordFormGroupBlock {
            formWidth: list.formWidth
            blockComponent: groupBlock
            bandComponent: bandBlock
        }
    }
    Component {
        id: bandBlock
        WordFormBand {
            formWidth: list.formWidth
            blockComponent: groupBlock
            bandComponent: bandBlock
        }
    }

    RoundButton {
        id: filterButton
        objectName: "filterButton"
        visible: page.pageModel.showsFilterButton
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        radius: height / 2
        leftPadding: 18
        rightPadding: 20
        topPadding: 14
        bottomPadding: 14
        text: S.more_verb_conjugation
        Material.background: ThemeUtils.colorC4
        Material.foreground: ThemeUtils.colorC0
        Material.elevation: 6
        contentItem: Row {
            spacing: 8
            FilterIcon {
                anchors.verticalCenter: parent.verticalCenter
                color: ThemeUtils.colorC0
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: filterButton.text
                color: ThemeUtils.colorC0
                font.pixelSize: 15
                font.weight: 500
                Accessible.ignored: true
            }
        }
        Accessible.name: text
        Accessible.onPressAction: page.pageModel.openFilterSheet()
        onClicked: page.pageModel.openFilterSheet()
        // Space clicks by the style; Enter does as well.
        Keys.onReturnPressed: page.pageModel.openFilterSheet()
        Keys.onEnterPressed: page.pageModel.openFilterSheet()

        // Around the drawn pill, which the style insets from the button's box.
        FocusFrame {
            target: filterButton.background
            active: filterButton.activeFocus
            radius: filterButton.background.height / 2
        }
    }

    WordFormBottomSheet {
        id: sheet
        objectName: "filterSheet"
        viewModel: page.pageModel.viewModel
        rows: page.pageModel.sheetRows
        columnWidth: page.width
        onClosed: page.pageModel.closeFilterSheet()
    }

    Connections {
        target: page.pageModel
        function onFilterSheetOpenChanged() {
            if (page.pageModel.filterSheetOpen)
                sheet.open()
            else
                sheet.close()
        }
    }
}
