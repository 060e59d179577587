import QtQuick
import QtQuick.Controls
import OrvaneDict

Page {
    id: page
    objectName: "LinkEmailPage"

    readonly property LinkEmailViewModel viewModel: LinkEmailViewModel {}

    header: BackTitleBar { title: S.link_email }

    EmailChangeView {
        anchors.fill: parent
        viewModel: page.viewModel
    }
}
