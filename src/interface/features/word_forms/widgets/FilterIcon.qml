import QtQuick
import OrvaneDict

// The outlined funnel of the filter button.
TintedIcon {
    name: "filter"
    size: 20
}
