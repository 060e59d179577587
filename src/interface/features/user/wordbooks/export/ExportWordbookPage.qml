import QtQuick
import QtQuick.Controls
import OrvaneDict

Page {
    id: page
    objectName: "ExportWordbookPage"

    property var wordbook
    readonly property ExportWordbookPageState pageState: ExportWordbookPageState { wordbook: page.wordbook }

    header: BackTitleBar {}

    EmailFormView {
        anchors.fill: parent
        viewModel: page.pageState
        title: S.export_wordbook
        text: S.export_wordbook_text
        buttonLabel: S.submit
    }
}
