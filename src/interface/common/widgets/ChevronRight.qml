import QtQuick
import OrvaneDict

// The faint right-pointing chevron at the end of list rows.
TintedIcon {
    name: "chevron_right"
    size: 18
    color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 38)
}
