import QtQuick

// One of the application's drawings in one colour. Every item that shows a drawing in the same
// colour shares one image and one texture; a tinting image item paints and uploads its own copy,
// which a list pays for in every row it makes.
Image {
    id: root

    // The drawing's file name in the images folder, without ".svg"; empty shows nothing.
    property string name
    property color color: "black"
    property real size: 16

    width: root.size
    height: root.size
    sourceSize: Qt.size(root.size, root.size)
    source: root.name.length > 0
            ? "image://tinted/" + String(Qt.rgba(root.color.r, root.color.g, root.color.b, 1)).substring(1)
              + "/" + root.name + ".svg"
            : ""
    // The colour's own transparency, as a tint with it would give.
    opacity: root.color.a
}
