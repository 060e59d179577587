import QtQuick
import QtQuick.Layouts
import OrvaneDict

// The row of one wordbook: name, the "Most Recent" mark, its word count and a chevron.
FocusRow {
    id: root

    property string name
    property int wordCount: 0
    property bool mostRecent: false
    signal tap()
    signal longPress()

    implicitHeight: 64
    onActivated: root.tap()
    onMenuRequested: root.longPress()

    Accessible.role: Accessible.Button
    Accessible.name: root.name + (root.mostRecent ? " " + S.used_most_recently : "") + " " + root.wordCount
    Accessible.onPressAction: root.tap()

    Rectangle {
        anchors.fill: parent
        color: mouse.pressed ? ThemeUtils.withAlpha(ThemeUtils.colorC4, 15) : "transparent"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 12

        WordbookIcon { name: "book"; color: ThemeUtils.colorC2; size: 22 }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "wordbookName"
                Layout.fillWidth: true
                text: root.name
                color: ThemeUtils.colorC4
                font.pixelSize: 18
                font.weight: 500
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                objectName: "mostRecentMark"
                visible: root.mostRecent
                text: S.used_most_recently
                color: ThemeUtils.faintTextColor
                font.pixelSize: 12
                font.weight: 300
                Accessible.ignored: true
            }
        }
        Text {
            objectName: "wordCount"
            text: String(root.wordCount)
            color: ThemeUtils.faintTextColor
            font.pixelSize: 14
            Accessible.ignored: true
        }
        ChevronRight { width: 18; height: 18 }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: root.tap()
        onPressAndHold: root.longPress()
    }

    // The long-press menu for assistive technology.
    Item {
        width: 1
        height: 1
        Accessible.role: Accessible.Button
        Accessible.name: S.more
        Accessible.onPressAction: root.longPress()
    }
}
