import QtQuick
import QtTest
import OrvaneDict

Rectangle {
    id: host
    width: 100
    height: 100
    color: "white"

    HalfRoundedTile {
        id: tile
        x: 10
        y: 10
        width: 60
        height: 40
        radius: 10
        tint: "#0000ff"
    }

    TestCase {
        name: "HalfRoundedTile"
        when: windowShown

        // Rounded at the top-left and bottom-right corners only, filled inside, nothing outside.
        function test_shape_data() {
            return [
                { tag: "top left corner", x: 11, y: 11, tinted: false },
                { tag: "top right corner", x: 69, y: 10, tinted: true },
                { tag: "bottom right corner", x: 69, y: 49, tinted: false },
                { tag: "bottom left corner", x: 10, y: 49, tinted: true },
                { tag: "inside", x: 40, y: 30, tinted: true },
                { tag: "top edge", x: 40, y: 10, tinted: true },
                { tag: "left of it", x: 9, y: 30, tinted: false },
                { tag: "below it", x: 40, y: 50, tinted: false },
            ]
        }
        function test_shape(data) {
            const shot = grabImage(host)
            const pixel = shot.pixel(data.x, data.y)
            if (data.tinted)
                verify(pixel.b > 0.95 && pixel.r < 0.05, pixel)
            else
                verify(pixel.r > 0.95, pixel)
        }

        function test_translucentTintIsNotDoubled() {
            tile.tint = Qt.rgba(0, 0, 1, 0.5)
            const shot = grabImage(host)
            // White under half blue, the same in the middle, along the edges and where the
            // pieces of the fill meet (around the arcs' centres and on the rows through them).
            for (const at of [[40, 30], [69, 10], [10, 49], [40, 10], [69, 30],
                              [20, 20], [40, 20], [30, 40], [60, 40], [20, 15], [15, 18], [62, 45]])
                fuzzyCompare(shot.pixel(at[0], at[1]).r, 0.5, 0.03)
            tile.tint = "#0000ff"
        }
    }
}
