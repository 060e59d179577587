import QtQuick
import OrvaneDict

// A faint bar standing for content that is still loading.
Rectangle {
    objectName: "skeletonBlock"
    height: 30
    color: ThemeUtils.withAlpha(ThemeUtils.colorC4, 10)
    Accessible.ignored: true
}
