import QtQuick
import QtQuick.Controls

// Stands for a page that is not built yet; the system's back navigation closes it.
Page {
    objectName: "PlaceholderPage"
    property string routePath
    Accessible.name: routePath
}
