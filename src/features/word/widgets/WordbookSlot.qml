import QtQuick

// The header's wordbook area: where the add-to-wordbook control of the entry shown stands.
Item {
    property var word

    implicitHeight: 32
}
