import QtQuick
import QtQuick.Controls

// Shown for a path that no route matches: no title bar, no content.
Page {
    objectName: "NotFoundPage"
}
