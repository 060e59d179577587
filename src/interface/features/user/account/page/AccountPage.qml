import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrvaneDict

Page {
    id: page
    objectName: "AccountPage"

    readonly property AccountPageViewModel viewModel: AccountPageViewModel {}

    header: BackTitleBar { title: S.me }

    FocusFlickable {
        id: flick
        anchors.fill: parent
        contentHeight: content.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: content
            width: flick.width
            height: Math.max(flick.height, implicitHeight)
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 12
                spacing: 0
                Rectangle {
                    Layout.preferredHeight: userRow.implicitHeight
                    implicitWidth: 4
                    color: ThemeUtils.colorC3
                }
                MenuCell {
                    id: userRow
                    objectName: "userRow"
                    label: page.viewModel.userRowText
                    onTapped: page.viewModel.openUser()
                    trailing: AccountIcon { filled: !page.viewModel.isSignedIn }
                }
            }
            MenuCell {
                objectName: "contactRow"
                label: S.contact_us_if_there_is_problem
                labelLines: 2
                onTapped: page.viewModel.openContact()
                trailing: ChevronRight {}
            }
            MenuCell {
                objectName: "aboutRow"
                label: S.about
                onTapped: page.viewModel.openAbout()
                trailing: ChevronRight {}
            }
            Item { Layout.fillHeight: true }
            BrandFooter {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 24
                showLogo: false
                version: page.viewModel.version
            }
        }
    }
}
