import QtQuick
import QtQuick.Controls.impl
import QtQuick.Layouts
import OrvaneDict

// Looks like a search field and opens the search page; it takes no text.
Item {
    id: root
    signal tap()

    implicitHeight: 75

    Accessible.role: Accessible.Button
    Accessible.name: S.type_words_here
    Accessible.onPressAction: root.tap()

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: ThemeUtils.isDark ? ThemeUtils.withAlpha(ThemeUtils.colorC4, 20) : ThemeUtils.greyColor(30)
        border.width: 1
        border.color: ThemeUtils.withAlpha(ThemeUtils.colorC4, area.pressed ? 60 : 25)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        spacing: 12

        IconImage {
            source: "qrc:/assets/images/search.svg"
            sourceSize: Qt.size(32, 32)
            color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 150)
            Layout.alignment: Qt.AlignVCenter
        }

        Text {
            Layout.fillWidth: true
            text: S.type_words_here
            color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 130)
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.tap()
    }
}
