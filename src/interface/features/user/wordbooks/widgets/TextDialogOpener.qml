import QtQuick
import OrvaneDict

// Shows the name dialogs that a page's view model asks for with textDialogRequested(dialog).
QtObject {
    id: opener
    property QtObject viewModel

    readonly property Component dialog: Component { TextDialog {} }

    readonly property Connections asks: Connections {
        target: opener.viewModel
        function onTextDialogRequested(model) {
            ToastLayer.open(opener.dialog, { model: model },
                            { backgroundColor: Qt.rgba(0, 0, 0, 0.54), closeOnPageChange: true })
        }
    }
}
