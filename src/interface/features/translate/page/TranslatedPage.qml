import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

// The machine translation of one text. Every rule lives in TranslatedPageViewModel.
Page {
    id: page

    property var text

    objectName: "TranslatedPage"
    padding: 0
    background: Item {}

    TranslatedPageViewModel {
        id: vm
        sourceText: page.text === undefined ? null : page.text
    }
    property alias viewModel: vm

    Component.onDestruction: vm.dispose()

    header: Item {
        implicitHeight: 56

        BackButton {
            x: 4
            anchors.verticalCenter: parent.verticalCenter
        }

        Text {
            objectName: "translateTitle"
            anchors.centerIn: parent
            text: S.translate
            color: ThemeUtils.colorC4
            font.pixelSize: 18
            font.weight: Font.Medium
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    FocusFlickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 20
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: 24
            width: parent.width - 48
            spacing: 16

            SelectableLabel {
                objectName: "sourceText"
                Layout.fillWidth: true
                text: vm.sourceText
                font.family: "Libre"
                font.pixelSize: 34
                font.weight: 800
                wrapMode: TextEdit.Wrap
            }

            Spinner {
                objectName: "translationSpinner"
                visible: vm.isLoading
                strokeWidth: 2
                color: ThemeUtils.colorC2
            }

            TapableText {
                objectName: "translationText"
                visible: !vm.isLoading && vm.translation.length > 0
                Layout.fillWidth: true
                runs: vm.translationRuns
                color: ThemeUtils.withAlpha(ThemeUtils.colorC2, 230)
                highlightColor: ThemeUtils.colorC2
                font.pixelSize: 26
                font.weight: 500
                lineHeight: 1.1
                maximumLineCount: 10
                onWordTapped: word => vm.tapWord(word)
            }
        }
    }
}
