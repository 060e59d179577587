import QtQuick
import OrvaneDict

// One word of the wordbook page: the search result row, with the wordbook page's long-press menu.
Item {
    id: root

    property var word
    property string headword
    property bool editing: false
    property bool selected: false
    signal tap()
    signal longPress()

    implicitHeight: Math.max(45, loader.item ? loader.item.implicitHeight : 45)

    Loader {
        id: loader
        width: parent.width
        source: Qt.resolvedUrl("../../../search/widgets/SearchResultWordCell.qml")
        onLoaded: {
            if (!("lookupRecord" in item))
                return
            item.word = Qt.binding(() => root.word)
            item.lookupRecord = null
            item.showsChevron = Qt.binding(() => !root.editing)
            item.opensWordPage = Qt.binding(() => !root.editing)
            item.selectable = Qt.binding(() => root.editing)
            item.selected = Qt.binding(() => root.selected)
            item.tap.connect(root.tap)
        }
        onStatusChanged: if (status === Loader.Error) sourceComponent = plainRow
    }

    // Until the search result row is part of the application: the headword alone.
    Component {
        id: plainRow
        Rectangle {
            implicitHeight: 45
            color: "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: root.word ? label.text : ""
            Accessible.onPressAction: tapped()
            function tapped() {
                root.tap()
                if (!root.editing)
                    Navigator.push("/word", { word: root.word, from: "SEARCH" })
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                spacing: 8
                WordbookIcon {
                    visible: root.editing
                    size: 12
                    name: root.selected ? "circleFilled" : "circle"
                    color: ThemeUtils.colorC2
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    id: label
                    text: root.headword
                    color: ThemeUtils.colorC4
                    font.pixelSize: 14
                    font.weight: 700
                    Accessible.ignored: true
                }
            }
            MouseArea { anchors.fill: parent; onClicked: parent.tapped() }
        }
    }

    // Taps reach the row below; a long press stays here.
    MouseArea {
        anchors.fill: parent
        propagateComposedEvents: true
        onClicked: mouse => mouse.accepted = false
        onPressAndHold: root.longPress()
    }

    Item {
        width: 1
        height: 1
        visible: !root.editing
        Accessible.role: Accessible.Button
        Accessible.name: S.more
        Accessible.onPressAction: root.longPress()
    }
}
