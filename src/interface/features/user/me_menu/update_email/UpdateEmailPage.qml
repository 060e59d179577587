import QtQuick
import QtQuick.Controls
import OrvaneDict

Page {
    id: page
    objectName: "UpdateEmailPage"

    readonly property UpdateEmailViewModel viewModel: UpdateEmailViewModel {}

    header: BackTitleBar { title: S.update }

    EmailChangeView {
        anchors.fill: parent
        viewModel: page.viewModel
    }
}
