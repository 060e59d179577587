import QtQuick
import QtQuick.Controls.impl
import QtQuick.Layouts
import OrvaneDict

// Looks like a search field and opens the search page; it takes no text.
TapButton {
    id: root
    signal tap()

    implicitHeight: 75
    focusRadius: 14
    // The header clips at its edges.
    focusOffset: 0
    onActivated: root.tap()

    Accessible.name: S.type_words_here

    Rectangle {
        anchors.fill: parent
        radius: 14
        // In dark a shade under the page colour: the placeholder keeps 4.5:1 on it.
        color: ThemeUtils.isDark ? Qt.rgba(0, 0, 0, 0.15) : ThemeUtils.greyColor(30)
        border.width: 1
        border.color: ThemeUtils.withAlpha(ThemeUtils.colorC4, root.pressed ? 60 : 25)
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
            objectName: "fakedSearchBarText"
            Layout.fillWidth: true
            text: S.type_words_here
            color: ThemeUtils.withAlpha(ThemeUtils.colorC4, ThemeUtils.isDark ? 220 : 180)
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
