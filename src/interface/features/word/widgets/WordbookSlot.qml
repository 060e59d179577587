import QtQuick
import OrvaneDict

// The wordbook area of the word page's header: the add-to-wordbook button once the wordbooks
// have loaded, for an entry with an id.
Item {
    id: root
    property var word

    implicitWidth: button.visible ? button.implicitWidth : 0
    implicitHeight: 32

    AddToWordbookViewModel {
        id: vm
        word: root.word
        wordbooksCubit: App.wordbooksCubit
    }

    AddToWordbookButton {
        id: button
        anchors.verticalCenter: parent.verticalCenter
        visible: vm.available
        viewModel: vm
    }
}
