import QtQuick
import OrvaneDict

// What both kinds of group, a band (WordFormBand) and a tile (WordFormGroupBlock), are given: their
// title and forms, their room, the components of the level below, and where tiles are drawn. Made
// by a level of groups (WordFormColumns), a group takes the room, the tile layer and its place on
// that layer from the level it sits in.
Item {
    required property string title
    required property WordFormNodeListModel items
    property real availableWidth: parent && parent.blockWidth !== undefined ? parent.blockWidth : 0
    property real formWidth: 100
    // What the groups one level down are made of (see WordFormColumns).
    property Component blockComponent
    property Component bandComponent
    // Where tiles are drawn: a layer behind all groups (at layerOrigin there, stacked by depth),
    // so that the texts of one look go to the screen together instead of being split at each
    // tile; without one, under the group itself.
    property Item tileLayer: parent && parent.tileLayer !== undefined ? parent.tileLayer : null
    property point layerOrigin: parent && parent.layerOrigin !== undefined
                                ? Qt.point(parent.layerOrigin.x + x, parent.layerOrigin.y + y) : Qt.point(0, 0)
    property int depth: parent && parent.depth !== undefined ? parent.depth : 0
}
